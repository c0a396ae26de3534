/*
 * Draws the frame of a selected node and reports its area, both from the rectangle last given to
 * setRect().
 */
#include "selectrect.h"

#include "core/tesview.h"

#include <QGraphicsScene>
#include <QPen>

SelectRect::SelectRect(QGraphicsScene* canvas, const QRect& rect)
{
    setZValue(TesView::SELECTRECTZ);
    setPen(QPen(Qt::red, 2, Qt::SolidLine));
    setBrush(Qt::NoBrush);
    setRect(rect);
    hide();
    canvas->addItem(this);
}

void SelectRect::setRect(const QRect& rect)
{
    m_rect = rect;
    QGraphicsRectItem::setRect(0, 0, rect.width() + 1, rect.height() + 1);
}

void SelectRect::move(const QPoint& corner)
{
    setPos(corner + m_rect.topLeft());
}

// Uses the same +1 size as setRect(), so the two must change together; the pen's width is not
// counted.
QRect SelectRect::canvasRect() const
{
    return QRect(pos().toPoint(), QSize(m_rect.width() + 1, m_rect.height() + 1));
}
