#pragma once

namespace tessim {

// A position in the arena in mm and a heading in degrees, counter-clockwise from the x axis.
struct Pose
{
    double x = 0.0;
    double y = 0.0;
    double phi = 0.0;
};

} // namespace tessim
