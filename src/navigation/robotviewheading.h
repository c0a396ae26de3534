#pragma once

#include "mapviewitem.h"

#include <QGraphicsLineItem>

// The heading line of a figure on the map: from 15 to 35 units out from the centre, pointing
// counter-clockwise from the x axis by the heading. Its events go to the figure, which turns on a drag.
class RobotViewHeading : public MapViewItem, public QGraphicsLineItem
{
public:
    enum { Type = QGraphicsItem::UserType + 42 };

    explicit RobotViewHeading(MapViewItem* figure);

    int type() const override { return Type; }

    // x, y: canvas coordinates of the centre; phi in degrees, kept as given.
    void setHeading(double x, double y, double phi);
    double heading() const { return m_heading; }

private:
    double m_heading = 0.0;
};
