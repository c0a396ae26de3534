#pragma once

#include <vector>

namespace tessim {

struct Circle
{
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
};

// A square room with walls at +-halfSize mm around the origin and round obstacles in it.
class Arena
{
public:
    explicit Arena(double halfSize = 2000.0) : _halfSize(halfSize) {}

    double halfSize() const { return _halfSize; }
    void addObstacle(const Circle& obstacle) { _obstacles.push_back(obstacle); }
    void clearObstacles() { _obstacles.clear(); }
    const std::vector<Circle>& obstacles() const { return _obstacles; }

    // Distance from (x, y) along the heading (radians) to the first wall or obstacle, at most
    // maxRange; 0 when the point is inside one.
    double castRay(double x, double y, double heading, double maxRange) const;
    // Distance from (x, y) to the nearest surface (negative inside an obstacle or outside the walls).
    double clearance(double x, double y) const;

private:
    double _halfSize;
    std::vector<Circle> _obstacles;
};

} // namespace tessim
