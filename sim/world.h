#pragma once

#include "arena.h"
#include "gripper.h"
#include "motormodel.h"
#include "northstarrooms.h"
#include "pose.h"

#include "commandmessage.h"
#include "statemessage.h"

#include <array>
#include <cstdint>

namespace tessim {

// The simulated robot in its arena, advanced in fixed steps of StepSeconds. Nothing in it depends
// on the wall clock or on chance: the same start and the same commands give the same run.
class World
{
public:
    static constexpr double StepSeconds = 0.01;
    static constexpr double RobotRadius = 170.0;
    static constexpr int NorthStarPeriodSteps = 10;

    World();

    void applyCommand(const tesproto::CommandMessage& command);
    // The motors' set speeds drop to 0, as when the client stops sending commands.
    void stopMotors();
    void step();
    tesproto::StateMessage readings(std::uint32_t sequenceEcho) const;

    Arena& arena() { return _arena; }
    const Arena& arena() const { return _arena; }
    const Pose& pose() const { return _pose; }
    void setPose(const Pose& pose) { _pose = pose; }
    const Pose& odometry() const { return _odometry; }
    void setOdometry(const Pose& pose) { _odometry = pose; }
    const MotorModel& motor(int k) const { return _motors[k]; }
    const Gripper& gripper() const { return _gripper; }
    bool bumper() const { return _bumper; }
    double distanceVoltage(int sensor) const; // sensor from 1
    std::uint32_t milliseconds() const { return static_cast<std::uint32_t>(_steps * 10u); }

    // Inputs that tests set.
    void setDigitalInput(int index, bool on);
    void setAnalogInput(int index, double volts) { _analogInputs[index] = volts; }
    void setEncoderVelocity(int ticksPerSecond) { _encoderVelocity = ticksPerSecond; }

    // Outputs that tests read.
    std::uint8_t digitalOutputs() const { return _digitalOutputs; }
    std::uint8_t relays() const { return _relays; }
    double powerOutput() const { return _powerOutput; }
    // The room the client chose, as sent: a signed byte, -1 for none.
    int northStarRoom() const { return _northStarRoom; }
    NorthStarRooms& northStarRooms() { return _rooms; }
    NorthStarReadings northStarReadings() const;
    const tesproto::CommandMessage& lastCommand() const { return _lastCommand; }

private:
    void moveBody();
    void advanceOdometry(double vx, double vy, double omega);
    double totalCurrent() const;

    Arena _arena;
    Pose _pose;
    Pose _odometry;
    std::array<MotorModel, 3> _motors;
    Gripper _gripper;
    bool _bumper = false;
    std::uint8_t _digitalInputs = 0;
    std::array<double, 8> _analogInputs{};
    std::uint8_t _digitalOutputs = 0;
    std::uint8_t _relays = 0;
    double _powerOutput = 0.0;
    int _encoderVelocity = 0;
    double _encoderPosition = 0.0;
    NorthStarRooms _rooms;
    int _northStarRoom = -1;
    std::uint32_t _northStarSequence = 0;
    std::uint64_t _steps = 0;
    double _chargeUsed = 0.0; // ampere-seconds
    tesproto::CommandMessage _lastCommand;
};

} // namespace tessim
