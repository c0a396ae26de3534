#pragma once

#include <QGraphicsRectItem>

// The red frame around a selected node's body.
class SelectRect : public QGraphicsRectItem
{
public:
    SelectRect(QGraphicsScene* canvas, const QRect& rect);

    void setRect(const QRect& rect);
    void move(const QPoint& corner);
    void setRedraw() { update(); }
    // The frame's area on the canvas in whole pixels, as the border test sees it.
    QRect canvasRect() const;

private:
    QRect m_rect;
};
