#pragma once

#include "protocol.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tesproto {

// Client to robot, first message: where the robot is to send camera frames, and the token with
// which it opens that stream.
struct HelloMessage
{
    std::uint16_t version = ProtocolVersion;
    std::uint16_t imagePort = 0;
    std::uint32_t imageToken = 0;
};

// Robot to client: the robot takes this client.
struct WelcomeMessage
{
    std::uint16_t version = ProtocolVersion;
};

// Robot to client: what the robot tells about itself.
struct InfoMessage
{
    bool passiveMode = false;
    std::string text;
};

std::vector<std::uint8_t> encodeHello(const HelloMessage& hello);
bool decodeHello(const std::uint8_t* payload, std::size_t size, HelloMessage& hello);
std::vector<std::uint8_t> encodeWelcome(const WelcomeMessage& welcome);
bool decodeWelcome(const std::uint8_t* payload, std::size_t size, WelcomeMessage& welcome);
// A text longer than MaxInfoTextSize is cut to it.
std::vector<std::uint8_t> encodeInfo(const InfoMessage& info);
bool decodeInfo(const std::uint8_t* payload, std::size_t size, InfoMessage& info);
std::vector<std::uint8_t> encodeEmpty(MessageType type);

} // namespace tesproto
