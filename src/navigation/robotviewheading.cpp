#include "robotviewheading.h"

#include <QPen>

#include <cmath>

RobotViewHeading::RobotViewHeading(MapViewItem* figure) : MapViewItem(figure)
{
    setPen(QPen(Qt::black, 3, Qt::SolidLine));
}

// The canvas y axis points down, so the angle is negated to turn counter-clockwise on the screen.
void RobotViewHeading::setHeading(double x, double y, double phi)
{
    constexpr float degree = 0.017453292f;
    const double a = -phi * double(degree);
    const double c = std::cos(a);
    const double s = std::sin(a);
    setLine(std::trunc(x + 15 * c), std::trunc(y + 15 * s), std::trunc(x + 35 * c), std::trunc(y + 35 * s));
    m_heading = phi;
}
