#pragma once

#include <QGraphicsItem>
#include <QPixmap>

// The small yellow box that names the slot under the pointer. A canvas item above all others, so
// it scrolls and scales with the view; hidden until the editor shows it.
class Tooltip : public QGraphicsItem
{
public:
    Tooltip();

    void setText(const QString& text);
    const QPixmap& pixmap() const { return m_pixmap; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPixmap m_pixmap;
};
