#include "motormodel.h"

#include <algorithm>
#include <cmath>

namespace tessim {

void MotorModel::setGains(double kp, double, double)
{
    _kp = kp;
}

double MotorModel::timeConstant() const
{
    // 50 ms at the default gain 0.9; a weak gain makes a sluggish motor.
    return std::clamp(0.05 * 0.9 / std::max(_kp, 0.01), 0.02, 1.0);
}

void MotorModel::step(double dt)
{
    double before = _rpm;
    if (_brake) {
        _rpm = 0.0;
    } else {
        double target = std::clamp(_target, -MaxRpm, MaxRpm);
        _rpm += (target - _rpm) * (1.0 - std::exp(-dt / timeConstant()));
    }
    _ticks -= _rpm / 60.0 * dt * TicksPerRevolution;
    double acceleration = (_rpm - before) / dt;
    _current = 0.15 + 0.0003 * std::abs(_rpm) + 0.00002 * std::abs(acceleration);
}

std::int32_t MotorModel::position() const
{
    // The counter wraps like a 32-bit hardware counter.
    double wrapped = std::fmod(std::round(_ticks), 4294967296.0);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped)));
}

} // namespace tessim
