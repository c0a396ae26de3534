/*
 * Moves the jaw position linearly towards the wanted end, stopping at 0 or 1.
 */
#include "gripper.h"

#include <algorithm>

namespace tessim {

void Gripper::step(double dt)
{
    if (!_enabled)
        return;
    // A dt of 0.05 s moves it by 0.1.
    double travel = dt / TravelSeconds;
    _position = std::clamp(_position + (_wantClosed ? travel : -travel), 0.0, 1.0);
}

} // namespace tessim
