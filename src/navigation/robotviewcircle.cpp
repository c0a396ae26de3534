/*
 * Builds the disc around the item's own origin; an odd diameter of 15 spans -7 to 8.
 */
#include "robotviewcircle.h"

#include <QPen>

RobotViewCircle::RobotViewCircle(MapViewItem* figure, int diameter, const QBrush& brush)
    : MapViewItem(figure), QGraphicsEllipseItem(-(diameter / 2), -(diameter / 2), diameter, diameter)
{
    setPen(QPen(Qt::black));
    setBrush(brush);
}
