#pragma once

#include <cstdint>

namespace tessim {

// One drive motor: its speed follows the set speed with a first-order lag whose time constant
// shrinks as kp grows; a brake stops it within one step. The encoder counts
// TicksPerRevolution per turn, against the sense of positive rpm, as the robot's encoders do.
class MotorModel
{
public:
    static constexpr double TicksPerRevolution = 2000.0;
    static constexpr double MaxRpm = 4000.0;

    void setTarget(double rpm) { _target = rpm; }
    void setBrake(bool on) { _brake = on; }
    void setGains(double kp, double ki, double kd);
    void resetPosition() { _ticks = 0.0; }

    void step(double dt);

    double rpm() const { return _rpm; }
    std::int32_t position() const;
    double current() const { return _current; }
    double timeConstant() const;

private:
    double _target = 0.0;
    bool _brake = false;
    double _kp = 0.9;
    double _rpm = 0.0;
    double _ticks = 0.0;
    double _current = 0.0;
};

} // namespace tessim
