#pragma once

#include <QPixmap>
#include <QPushButton>

// The flat close button at the right end of the tab row. It clicks only when the mouse button is
// released inside it.
class ClosePushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ClosePushButton(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap m_normal, m_mouseOver, m_pressed;
};
