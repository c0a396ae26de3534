/*
 * Advances a simulated robot by one fixed time step at a time and turns its state into the message
 * a client reads. applyCommand() stores outputs and motor targets, step() turns them into motion,
 * and readings() reports the result without changing it. Two poses run side by side: the true one,
 * whose position obstacles can hold, and the odometry, which follows the wheels regardless. They
 * part when the robot is blocked or when either one is set on its own.
 */
#include "world.h"

#include "distancesensor.h"
#include "omnikinematics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessim {

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Brings an angle into the range above -180 up to and including 180. fmod keeps the sign and
// leaves less than a full turn, so one correction is enough: 190 becomes -170, and both 540 and
// -180 become 180.
double wrapDegrees(double phi)
{
    phi = std::fmod(phi, 360.0);
    if (phi > 180.0)
        phi -= 360.0;
    else if (phi <= -180.0)
        phi += 360.0;
    return phi;
}

} // namespace

World::World()
{
    _lastCommand.northStar.reset();
}

void World::applyCommand(const tesproto::CommandMessage& command)
{
    // A motor without a velocity request gets target 0 instead of keeping its last one. Brake and
    // gains are overwritten by every command too.
    for (int k = 0; k < 3; ++k) {
        const tesproto::MotorCommand& m = command.motors[k];
        _motors[k].setTarget(m.velocityRequested ? m.rpm : 0.0);
        _motors[k].setBrake(m.brake);
        _motors[k].setGains(m.kp, m.ki, m.kd);
        if (m.resetPosition)
            _motors[k].resetPosition();
    }
    _digitalOutputs = command.digitalOutputs;
    _relays = command.relays;
    _powerOutput = std::clamp(static_cast<double>(command.powerOutput), -100.0, 100.0);
    _gripper.setClosed(command.gripperClosed);
    _gripper.setEnabled(command.gripperEnabled);
    // Only the odometry jumps; the true pose stays. phi is taken as sent and is wrapped in the
    // next step.
    if (command.setOdometry)
        _odometry = {command.odometryX, command.odometryY, command.odometryPhi};
    if (command.resetEncoderPosition)
        _encoderPosition = 0.0;
    // Room 255 (-1 as a signed byte) means that no room is chosen.
    _northStarRoom = command.northStar.roomId();
    _lastCommand = command;
}

// Brake, gains, gripper and the other outputs stay as the last command left them.
void World::stopMotors()
{
    for (MotorModel& m : _motors)
        m.setTarget(0.0);
}

void World::step()
{
    // The motors go first, since moveBody() takes the body's velocity from their new speeds.
    for (MotorModel& m : _motors)
        m.step(StepSeconds);
    moveBody();
    _gripper.step(StepSeconds);
    _encoderPosition += _encoderVelocity * StepSeconds;
    _chargeUsed += totalCurrent() * StepSeconds;
    ++_steps;
    if (_steps % NorthStarPeriodSteps == 0)
        ++_northStarSequence;
}

void World::moveBody()
{
    BodyVelocity body = omni::bodyForWheels({_motors[0].rpm(), _motors[1].rpm(), _motors[2].rpm()});
    // This has to come before the clearance test, whose early return would otherwise freeze the
    // odometry at a wall.
    advanceOdometry(body.vx, body.vy, body.omega);
    double c = std::cos(radians(_pose.phi));
    double s = std::sin(radians(_pose.phi));
    double x = _pose.x + (body.vx * c - body.vy * s) * StepSeconds;
    double y = _pose.y + (body.vx * s + body.vy * c) * StepSeconds;
    // The heading changes even if the move is then refused, so a blocked robot can still turn.
    _pose.phi = wrapDegrees(_pose.phi + body.omega * StepSeconds);
    // A wall or obstacle stops the robot; the wheels slip, so odometry runs on.
    if (_arena.clearance(x, y) < RobotRadius) {
        _bumper = true;
        return;
    }
    _pose.x = x;
    _pose.y = y;
    // The bumper stays pressed until the gap exceeds 1: at a clearance of 170.5 the move is
    // accepted, yet the bumper still reports contact.
    _bumper = _arena.clearance(x, y) < RobotRadius + 1.0;
}

void World::advanceOdometry(double vx, double vy, double omega)
{
    double c = std::cos(radians(_odometry.phi));
    double s = std::sin(radians(_odometry.phi));
    _odometry.x += (vx * c - vy * s) * StepSeconds;
    _odometry.y += (vx * s + vy * c) * StepSeconds;
    _odometry.phi = wrapDegrees(_odometry.phi + omega * StepSeconds);
}

double World::distanceVoltage(int sensor) const
{
    // The ray starts on the rim, not at the robot's centre, so the range counts from there.
    double heading = radians(_pose.phi + distancesensor::headingDegrees(sensor));
    double x = _pose.x + distancesensor::RimRadius * std::cos(heading);
    double y = _pose.y + distancesensor::RimRadius * std::sin(heading);
    return distancesensor::voltageAt(_arena.castRay(x, y, heading, distancesensor::MaxRange));
}

void World::setDigitalInput(int index, bool on)
{
    if (on)
        _digitalInputs = static_cast<std::uint8_t>(_digitalInputs | (1u << index));
    else
        _digitalInputs = static_cast<std::uint8_t>(_digitalInputs & ~(1u << index));
}

double World::totalCurrent() const
{
    // The sign of the power output does not matter: at -50 it draws 1.0, which with the base load
    // of 0.6 makes 1.6 before the motors.
    double sum = 0.6 + 2.0 * std::abs(_powerOutput) / 100.0;
    for (const MotorModel& m : _motors)
        sum += m.current();
    return sum;
}

// Without spots in view the sensor cannot place itself: it reports no spots and no position.
NorthStarReadings World::northStarReadings() const
{
    NorthStarReadings n;
    n.setSequenceNo(_northStarSequence);
    n.setRoomId(static_cast<std::int8_t>(_northStarRoom));
    // The mask turns the signed byte into a number from 0 to 255, so -1 is looked up as 255.
    const NorthStarRooms::Room* room = _rooms.find(_northStarRoom & 0xff);
    if (!room)
        return n;
    n.setNumSpotsVisible(2);
    // Clamping comes before the cast so that the value fits 16 bits: an offset of 40000 is
    // reported as 32767.
    n.setPosX(static_cast<std::int16_t>(std::lround(std::clamp(_pose.x - room->x, -32768.0, 32767.0))));
    n.setPosY(static_cast<std::int16_t>(std::lround(std::clamp(_pose.y - room->y, -32768.0, 32767.0))));
    n.setPosTheta(static_cast<float>(radians(_pose.phi)));
    n.setMagSpot0(20000);
    n.setMagSpot1(18000);
    return n;
}

tesproto::StateMessage World::readings(std::uint32_t sequenceEcho) const
{
    tesproto::StateMessage s;
    s.sequenceEcho = sequenceEcho;
    s.robotMs = milliseconds();
    for (int k = 0; k < 3; ++k)
        s.motors[k] = {static_cast<float>(_motors[k].rpm()), _motors[k].position(),
                       static_cast<float>(_motors[k].current())};
    for (int n = 1; n <= distancesensor::Count; ++n)
        s.distances[n - 1] = static_cast<float>(distanceVoltage(n));
    s.bumper = _bumper;
    s.digitalInputs = _digitalInputs;
    for (int k = 0; k < 8; ++k)
        s.analogInputs[k] = static_cast<float>(_analogInputs[k]);
    s.odometryX = static_cast<float>(_odometry.x);
    s.odometryY = static_cast<float>(_odometry.y);
    s.odometryPhi = static_cast<float>(_odometry.phi);
    s.encoderVelocity = _encoderVelocity;
    // The position is summed as a double because a step can add less than a tick (30 ticks a
    // second add 0.3); it is rounded only for the message.
    s.encoderPosition =
        static_cast<std::int32_t>(std::clamp(std::round(_encoderPosition), -2147483648.0, 2147483647.0));
    s.powerOutputCurrent = static_cast<float>(2.0 * std::abs(_powerOutput) / 100.0);
    s.current = static_cast<float>(totalCurrent());
    // The voltage sags with the present load and with the charge used: 2 A after 1000
    // ampere-seconds gives 24.6 - 0.1 - 0.1 = 24.4.
    s.batteryVoltage = static_cast<float>(std::max(0.0, 24.6 - 0.05 * totalCurrent() - _chargeUsed * 1e-4));
    s.gripperOpened = _gripper.isOpened();
    s.gripperClosed = _gripper.isClosed();
    s.northStar = northStarReadings();
    s.serialLineFrequency = 100;
    return s;
}

} // namespace tessim
