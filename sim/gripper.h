#pragma once

namespace tessim {

// The gripper moves between its end positions in TravelSeconds while enabled; a disabled
// gripper stays where it is. It starts open.
class Gripper
{
public:
    static constexpr double TravelSeconds = 0.5;

    void setClosed(bool closed) { _wantClosed = closed; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    void step(double dt);

    bool isOpened() const { return _position <= 1e-9; }
    bool isClosed() const { return _position >= 1.0 - 1e-9; }
    double position() const { return _position; } // 0 open, 1 closed

private:
    bool _wantClosed = false;
    bool _enabled = false;
    double _position = 0.0;
};

} // namespace tessim
