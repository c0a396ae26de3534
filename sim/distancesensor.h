#pragma once

namespace tessim {

// The robot's infrared distance sensors: nine of them on a 135 mm rim, sensor n pointing at
// 40 * (n - 1) degrees in the robot's frame.
namespace distancesensor {

constexpr int Count = 9;
constexpr double RimRadius = 135.0;
constexpr double MaxRange = 800.0;

double headingDegrees(int sensor);
// The output of a triangulating infrared sensor for a surface at `mm` from it: highest near
// 40 mm, falling with distance, 0.45 V beyond range, and folding back below 40 mm.
double voltageAt(double mm);

} // namespace distancesensor
} // namespace tessim
