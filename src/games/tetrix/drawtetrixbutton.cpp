/*
 * Paints a single cell directly with the given painter: light left and top edges, dark bottom and
 * right edges, and a plain centre.
 */
#include "drawtetrixbutton.h"

#include <QPainter>
#include <QPolygon>
#include <QWidget>

void drawTetrixButton(QPainter* painter, int x, int y, int w, int h, const QColor* colour, QWidget* widget)
{
    if (colour) {
        painter->setPen(colour->lighter(150));
        painter->drawPolyline(QPolygon({QPoint(x, y + h - 1), QPoint(x, y), QPoint(x + w - 1, y)}));
        painter->setPen(colour->darker(200));
        painter->drawPolyline(
            QPolygon({QPoint(x + 1, y + h - 1), QPoint(x + w - 1, y + h - 1), QPoint(x + w - 1, y + 1)}));
        // The one-pixel edges lie inside the rectangle, so a 15 by 15 cell has a 13 by 13 centre.
        painter->fillRect(x + 1, y + 1, w - 2, h - 2, *colour);
    } else if (widget) {
        painter->fillRect(x, y, w, h, widget->palette().brush(widget->backgroundRole()));
    } else {
        painter->fillRect(x, y, w, h, painter->background());
    }
}
