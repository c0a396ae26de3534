#pragma once

#include "northstarcommand.h"
#include "protocol.h"
#include "tesvaroncameraparameters.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tesproto {

struct MotorCommand
{
    bool velocityRequested = false; // without a request in an exchange the motor's set speed is 0
    bool brake = false;
    bool resetPosition = false;
    float rpm = 0.0f;
    float kp = 0.9f;
    float ki = 0.01f;
    float kd = 0.0f;

    bool operator==(const MotorCommand&) const = default;
};

// Client to robot: everything the robot is to do until the next exchange.
struct CommandMessage
{
    std::uint32_t sequence = 0;
    std::array<MotorCommand, NumMotors> motors;
    std::uint8_t digitalOutputs = 0; // bit n: DOn
    std::uint8_t relays = 0;         // bit n: Rn
    float powerOutput = 0.0f;
    bool gripperClosed = false;
    bool gripperEnabled = false;
    bool setOdometry = false;
    float odometryX = 0.0f;
    float odometryY = 0.0f;
    float odometryPhi = 0.0f;
    bool resetEncoderPosition = false;
    NorthStarCommand northStar;
    bool imageRequest = false;
    TesvaronCameraParameters camera;
    bool shutdown = false;

    bool operator==(const CommandMessage&) const = default;
};

// The whole message, header included.
std::vector<std::uint8_t> encodeCommand(const CommandMessage& command);
// Decodes a payload; false for a wrong size, a value out of range or a float that is not finite.
bool decodeCommand(const std::uint8_t* payload, std::size_t size, CommandMessage& command);

} // namespace tesproto
