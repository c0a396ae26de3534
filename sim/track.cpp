#include "track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessim {

double Track::distance(double x, double y) const
{
    // The signed distance to the inner rectangle (negative inside it) less the radius is the
    // signed distance to the centre line.
    const double dx = std::abs(x - centreX) - halfX;
    const double dy = std::abs(y - centreY) - halfY;
    const double outside = std::hypot(std::max(dx, 0.0), std::max(dy, 0.0));
    const double inside = std::min(std::max(dx, dy), 0.0);
    return std::abs(outside + inside - radius);
}

double Track::length() const
{
    return 4.0 * (halfX + halfY) + 2.0 * std::numbers::pi * radius;
}

} // namespace tessim
