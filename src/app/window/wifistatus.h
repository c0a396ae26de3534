#pragma once

#include <QList>
#include <QPixmap>
#include <QToolButton>

class QTimer;

// The connection button: shows the state of the robot link, animated while connecting, and
// connects or disconnects when clicked.
class WifiStatus : public QToolButton
{
    Q_OBJECT

public:
    explicit WifiStatus(QWidget* parent);

    // The tooltip area: the 40 x 40 square at the button's right edge, or an invalid rectangle.
    QRect tip(const QPoint& p) const;
    QString tipText() const { return m_tipText; }

public slots:
    void connecting();
    void connected();
    void connectionClosed();
    void passiveMode();

protected:
    bool event(QEvent* e) override;

private:
    void timer_timeout();
    void toggled_Slot(bool on);
    void setButtonOn(bool on);
    void showPicture(const QPixmap& p);

    QTimer* m_timer;
    QList<QPixmap> m_animation;
    QPixmap m_disconnected;
    QPixmap m_passive;
    int m_index = 0;
    QString m_tipText;
};
