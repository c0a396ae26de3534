#pragma once

#include "mapviewitem.h"

#include <QBrush>
#include <QGraphicsEllipseItem>

// The disc of a figure on the map, centred on the figure's position; its events go to the figure,
// which moves on a drag.
class RobotViewCircle : public MapViewItem, public QGraphicsEllipseItem
{
public:
    enum { Type = QGraphicsItem::UserType + 41 };

    RobotViewCircle(MapViewItem* figure, int diameter, const QBrush& brush);

    int type() const override { return Type; }
};
