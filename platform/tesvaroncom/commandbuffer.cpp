/*
 * Gathers settings and requests in one pending command, which take copies out for each exchange.
 * Every access holds the mutex, so setters may run on other threads than the one that takes the
 * command. Between two takes a later plain setter overwrites an earlier one, while velocity
 * requests are settled by priority. Taking clears the request flags and leaves the latched values
 * for the following exchanges.
 */
#include "commandbuffer.h"

namespace tesvaron {

namespace {

void setBit(std::uint8_t& mask, int bit, bool on)
{
    // The other bits stay as they are: from mask 5, bit 1 on gives 7 and bit 0 off gives 4.
    if (on)
        mask = static_cast<std::uint8_t>(mask | (1u << bit));
    else
        mask = static_cast<std::uint8_t>(mask & ~(1u << bit));
}

} // namespace

void CommandBuffer::addVelocity(int motor, float rpm, float priority)
{
    std::lock_guard lock(_mutex);
    tesproto::MotorCommand& m = _next.motors[motor];
    // The first request after a take replaces whatever is stored, so the old priority needs no
    // reset. For example, 100 rpm and then 50 rpm, both at priority 1, give 150; 30 rpm at
    // priority 2 replaces that, and a further 80 rpm at priority 1 is ignored.
    if (!m.velocityRequested || priority > _priority[motor]) {
        m.velocityRequested = true;
        m.rpm = rpm;
        _priority[motor] = priority;
    } else if (priority == _priority[motor]) {
        m.rpm += rpm;
    }
}

void CommandBuffer::setBrake(int motor, bool on)
{
    change([&](tesproto::CommandMessage& c) { c.motors[motor].brake = on; });
}

void CommandBuffer::resetPosition(int motor, bool on)
{
    change([&](tesproto::CommandMessage& c) { c.motors[motor].resetPosition = on; });
}

void CommandBuffer::setKp(int motor, float kp)
{
    change([&](tesproto::CommandMessage& c) { c.motors[motor].kp = kp; });
}

void CommandBuffer::setKi(int motor, float ki)
{
    change([&](tesproto::CommandMessage& c) { c.motors[motor].ki = ki; });
}

void CommandBuffer::setKd(int motor, float kd)
{
    change([&](tesproto::CommandMessage& c) { c.motors[motor].kd = kd; });
}

void CommandBuffer::setDigitalOutput(int index, bool on)
{
    change([&](tesproto::CommandMessage& c) { setBit(c.digitalOutputs, index, on); });
}

void CommandBuffer::setRelay(int index, bool on)
{
    change([&](tesproto::CommandMessage& c) { setBit(c.relays, index, on); });
}

void CommandBuffer::setPowerOutput(float value)
{
    change([&](tesproto::CommandMessage& c) { c.powerOutput = value; });
}

void CommandBuffer::setGripperClosed(bool on)
{
    change([&](tesproto::CommandMessage& c) { c.gripperClosed = on; });
}

void CommandBuffer::setGripperEnabled(bool on)
{
    change([&](tesproto::CommandMessage& c) { c.gripperEnabled = on; });
}

void CommandBuffer::setOdometry(float x, float y, float phi)
{
    change([&](tesproto::CommandMessage& c) {
        c.setOdometry = true;
        c.odometryX = x;
        c.odometryY = y;
        c.odometryPhi = phi;
    });
}

void CommandBuffer::resetEncoderPosition(bool on)
{
    change([&](tesproto::CommandMessage& c) { c.resetEncoderPosition = on; });
}

void CommandBuffer::setNorthStarCommand(const NorthStarCommand& command)
{
    change([&](tesproto::CommandMessage& c) { c.northStar = command; });
}

void CommandBuffer::setImageRequest(bool on)
{
    change([&](tesproto::CommandMessage& c) { c.imageRequest = on; });
}

void CommandBuffer::setCameraParameters(const TesvaronCameraParameters& parameters)
{
    change([&](tesproto::CommandMessage& c) { c.camera = parameters; });
}

TesvaronCameraParameters CommandBuffer::cameraParameters() const
{
    std::lock_guard lock(_mutex);
    return _next.camera;
}

void CommandBuffer::requestShutdown()
{
    change([&](tesproto::CommandMessage& c) { c.shutdown = true; });
}

tesproto::CommandMessage CommandBuffer::take(std::uint32_t sequence)
{
    // Copying and clearing under one lock means a request made meanwhile lands in this command or
    // the next, and is not wiped unsent.
    std::lock_guard lock(_mutex);
    tesproto::CommandMessage command = _next;
    command.sequence = sequence;
    for (tesproto::MotorCommand& m : _next.motors) {
        m.velocityRequested = false;
        m.rpm = 0.0f;
        m.brake = false;
        m.resetPosition = false;
    }
    // The coordinates keep their last values and are still encoded; the flag alone marks them as a
    // new request.
    _next.setOdometry = false;
    _next.resetEncoderPosition = false;
    _next.shutdown = false;
    return command;
}

} // namespace tesvaron
