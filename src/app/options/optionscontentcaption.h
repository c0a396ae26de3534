#pragma once

#include <QPixmap>
#include <QWidget>

// The bar above an option page that names it.
class OptionsContentCaption : public QWidget
{
    Q_OBJECT

public:
    explicit OptionsContentCaption(QWidget* parent);

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_caption;
    QPixmap m_background;
};
