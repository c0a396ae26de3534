#pragma once

// One point of a transfer function's characteristic.
struct Point
{
    Point() = default;
    Point(float px, float py) : x(px), y(py) {}

    bool operator==(const Point& o) const { return x == o.x && y == o.y; }

    float x = 0.0f;
    float y = 0.0f;
};
