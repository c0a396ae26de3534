/*
 * Measures distances in a square room with round obstacles. castRay() first asks clearance()
 * whether the start is in the open, then takes the smallest of the range limit, the wall hits on
 * both axes and the circle hits. Infinity stands for "no hit", so it drops out of the minimum.
 */
#include "arena.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessim {

namespace {

// Distance along the unit direction (dx, dy) from (x, y) to the circle, or infinity.
double rayToCircle(double x, double y, double dx, double dy, const Circle& c)
{
    double ox = x - c.x;
    double oy = y - c.y;
    // Negative while the ray heads towards the circle's centre; positive means it leads away and
    // cannot hit.
    double b = ox * dx + oy * dy;
    double cc = ox * ox + oy * oy - c.radius * c.radius;
    if (cc <= 0.0)
        return 0.0;
    double discriminant = b * b - cc;
    if (discriminant < 0.0 || b > 0.0)
        return std::numeric_limits<double>::infinity();
    // The nearer root: from (0, 0) along x to a circle at (100, 0) with radius 10, b = -100, cc =
    // 9900, the discriminant is 100 and the result 90.
    return -b - std::sqrt(discriminant);
}

// Distance along one axis to the wall the direction points at.
double rayToWall(double position, double direction, double halfSize)
{
    if (direction > 0.0)
        return (halfSize - position) / direction;
    if (direction < 0.0)
        return (-halfSize - position) / direction;
    return std::numeric_limits<double>::infinity();
}

} // namespace

double Arena::castRay(double x, double y, double heading, double maxRange) const
{
    // Needed for starts beyond a wall: a ray pointing back inside would otherwise measure to the
    // far wall.
    if (clearance(x, y) <= 0.0)
        return 0.0;
    double dx = std::cos(heading);
    double dy = std::sin(heading);
    double best = std::min({maxRange, rayToWall(x, dx, _halfSize), rayToWall(y, dy, _halfSize)});
    for (const Circle& c : _obstacles)
        best = std::min(best, rayToCircle(x, y, dx, dy, c));
    return std::max(best, 0.0);
}

double Arena::clearance(double x, double y) const
{
    double best = std::min({_halfSize - x, _halfSize + x, _halfSize - y, _halfSize + y});
    for (const Circle& c : _obstacles)
        best = std::min(best, std::hypot(x - c.x, y - c.y) - c.radius);
    return best;
}

} // namespace tessim
