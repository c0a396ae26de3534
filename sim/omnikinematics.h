#pragma once

namespace tessim {

// The three-wheel omnidrive: wheels at 60, 180 and 300 degrees on a 125 mm radius, gear ratio 16,
// wheel radius 40 mm. Wheel speeds in motor rpm; body velocity in the robot's frame (x ahead,
// y to the left, mm/s) and rotation in deg/s counter-clockwise.
struct WheelSpeeds
{
    double v1 = 0.0;
    double v2 = 0.0;
    double v3 = 0.0;
};

struct BodyVelocity
{
    double vx = 0.0;
    double vy = 0.0;
    double omega = 0.0;
};

namespace omni {

// Motor rpm per mm/s of wheel speed: 16 * 60 / (2 * pi * 40), pi taken as 3.1415927.
constexpr double K = 16.0 * 60.0 / (2.0 * 3.1415927 * 40.0);
// Path of a wheel for one turn of the robot, mm.
constexpr double U = 2.0 * 3.1415927 * 125.0;
constexpr double Sqrt3 = 1.7320508075688772;

// What the application's omnidrive block commands for a body velocity.
WheelSpeeds wheelsForBody(const BodyVelocity& body);
// The body velocity that wheel speeds produce: the exact inverse of wheelsForBody.
BodyVelocity bodyForWheels(const WheelSpeeds& wheels);

} // namespace omni
} // namespace tessim
