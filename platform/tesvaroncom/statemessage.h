#pragma once

#include "northstarreadings.h"
#include "protocol.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tesproto {

struct MotorState
{
    float rpm = 0.0f;
    std::int32_t position = 0; // encoder ticks
    float current = 0.0f;      // A
};

// Robot to client: the readings of one exchange. Sent in answer to every command and, without
// commands, at least every StateHeartbeatMs so that a silent robot can be told from an idle one.
struct StateMessage
{
    std::uint32_t sequenceEcho = 0; // sequence of the last command the robot applied
    std::uint32_t robotMs = 0;
    std::array<MotorState, NumMotors> motors;
    std::array<float, NumDistanceSensors> distances{}; // V, sensor 1 first
    bool bumper = false;
    std::uint8_t digitalInputs = 0; // bit n: DIn
    std::array<float, NumAnalogInputs> analogInputs{};
    float odometryX = 0.0f;
    float odometryY = 0.0f;
    float odometryPhi = 0.0f;
    std::int32_t encoderVelocity = 0;
    std::int32_t encoderPosition = 0;
    float current = 0.0f;
    float batteryVoltage = 0.0f;
    float powerOutputCurrent = 0.0f;
    bool gripperOpened = false;
    bool gripperClosed = false;
    NorthStarReadings northStar;
    std::uint32_t serialLineFrequency = 0;
};

constexpr unsigned StateHeartbeatMs = 100;

std::vector<std::uint8_t> encodeState(const StateMessage& state);
bool decodeState(const std::uint8_t* payload, std::size_t size, StateMessage& state);

} // namespace tesproto
