#pragma once

#include <cstddef>
#include <cstdint>

// Constants of the robot link; docs/protocol.md describes every message.
namespace tesproto {

constexpr std::uint16_t ProtocolVersion = 1;
constexpr std::uint16_t DefaultControlPort = 9180;
constexpr std::uint16_t DefaultImagePort = 8080;

constexpr std::uint8_t MessageMagic[4] = {'T', 'S', 'V', '1'};
constexpr std::size_t MessageHeaderSize = 12;

enum class MessageType : std::uint16_t {
    Hello = 1,
    Welcome = 2,
    Busy = 3,
    Info = 4,
    Command = 5,
    State = 6,
    Bye = 7,
};

constexpr std::size_t HelloPayloadSize = 8;
constexpr std::size_t WelcomePayloadSize = 2;
constexpr std::size_t CommandPayloadSize = 94;
constexpr std::size_t StatePayloadSize = 169;
constexpr std::size_t InfoFixedSize = 5;
constexpr std::size_t MaxInfoTextSize = 4096;
constexpr std::size_t MaxPayloadSize = InfoFixedSize + MaxInfoTextSize;

// Robot hardware as the protocol carries it.
constexpr int NumMotors = 3;
constexpr int NumDistanceSensors = 9;
constexpr int NumDigitalInputs = 8;
constexpr int NumDigitalOutputs = 8;
constexpr int NumRelays = 2;
constexpr int NumAnalogInputs = 8;

// Image stream: an opener, then frames, each a header and its bytes.
constexpr std::uint8_t StreamMagic[4] = {'T', 'I', 'M', 'S'};
constexpr std::size_t StreamOpenerSize = 8;
constexpr std::uint8_t FrameMagic[4] = {'T', 'I', 'M', 'G'};
constexpr std::size_t FrameHeaderSize = 24;
constexpr std::uint32_t MaxJpegFrameBytes = 1024u * 1024u;

} // namespace tesproto
