#pragma once

#include "commandmessage.h"

#include <array>
#include <mutex>

namespace tesvaron {

// What the next exchange sends. Two kinds of value live here: latched ones (gains, outputs,
// relays, power output, gripper, NorthStar command, image request, camera settings) keep their
// value until changed; requests (motor velocities, brake, position resets, odometry set, encoder
// reset, shutdown) go out with the next exchange only. So a program that stops sending velocity
// requests leaves the motors at a set speed of 0. Callers pass valid indices; the library's
// public setters range-check them first.
class CommandBuffer
{
public:
    // Requests of the highest priority win; requests of equal priority add up.
    void addVelocity(int motor, float rpm, float priority);
    void setBrake(int motor, bool on);
    void resetPosition(int motor, bool on);
    void setKp(int motor, float kp);
    void setKi(int motor, float ki);
    void setKd(int motor, float kd);
    void setDigitalOutput(int index, bool on);
    void setRelay(int index, bool on);
    void setPowerOutput(float value);
    void setGripperClosed(bool on);
    void setGripperEnabled(bool on);
    void setOdometry(float x, float y, float phi);
    void resetEncoderPosition(bool on);
    void setNorthStarCommand(const NorthStarCommand& command);
    void setImageRequest(bool on);
    void setCameraParameters(const TesvaronCameraParameters& parameters);
    TesvaronCameraParameters cameraParameters() const;
    void requestShutdown();

    // The command for one exchange; the requests are consumed.
    tesproto::CommandMessage take(std::uint32_t sequence);

private:
    template <typename Change>
    void change(Change change)
    {
        std::lock_guard lock(_mutex);
        change(_next);
    }

    mutable std::mutex _mutex;
    tesproto::CommandMessage _next;
    std::array<float, tesproto::NumMotors> _priority{};
};

} // namespace tesvaron
