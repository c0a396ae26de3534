/*
 * Translates the hello, welcome and information messages to and from their payload bytes. Encoders
 * write the fields in a fixed order and let encodeMessage() put the header in front; decoders take
 * the payload alone and read the same order. A decoder may already have changed its output
 * structure when it returns false, so the result has to be checked before the fields are used.
 */
#include "handshakemessages.h"

#include "bytereader.h"
#include "bytewriter.h"
#include "messageframing.h"

#include <algorithm>

namespace tesproto {

std::vector<std::uint8_t> encodeHello(const HelloMessage& hello)
{
    std::vector<std::uint8_t> payload;
    ByteWriter w(payload);
    w.u16(hello.version);
    w.u16(hello.imagePort);
    w.u32(hello.imageToken);
    return encodeMessage(MessageType::Hello, payload);
}

bool decodeHello(const std::uint8_t* payload, std::size_t size, HelloMessage& hello)
{
    if (size != HelloPayloadSize)
        return false;
    ByteReader r(payload, size);
    hello.version = r.u16();
    hello.imagePort = r.u16();
    hello.imageToken = r.u32();
    return r.ok() && hello.version == ProtocolVersion && hello.imagePort != 0;
}

std::vector<std::uint8_t> encodeWelcome(const WelcomeMessage& welcome)
{
    std::vector<std::uint8_t> payload;
    ByteWriter w(payload);
    w.u16(welcome.version);
    return encodeMessage(MessageType::Welcome, payload);
}

bool decodeWelcome(const std::uint8_t* payload, std::size_t size, WelcomeMessage& welcome)
{
    if (size != WelcomePayloadSize)
        return false;
    ByteReader r(payload, size);
    welcome.version = r.u16();
    return r.ok() && welcome.version == ProtocolVersion;
}

std::vector<std::uint8_t> encodeInfo(const InfoMessage& info)
{
    // The limit counts bytes, so a multi-byte character at the cut may be split.
    std::size_t length = std::min(info.text.size(), MaxInfoTextSize);
    std::vector<std::uint8_t> payload;
    ByteWriter w(payload);
    w.u8(info.passiveMode ? 1 : 0);
    w.u32(static_cast<std::uint32_t>(length));
    w.bytes(info.text.data(), length);
    return encodeMessage(MessageType::Info, payload);
}

bool decodeInfo(const std::uint8_t* payload, std::size_t size, InfoMessage& info)
{
    ByteReader r(payload, size);
    info.passiveMode = r.flag();
    std::uint32_t length = r.u32();
    // The stated length must match what is left exactly: a length of 5 is refused with 4 bytes
    // left and also with 6.
    if (!r.ok() || length > MaxInfoTextSize || length != r.remaining())
        return false;
    const std::uint8_t* text = r.span(length);
    info.text.assign(reinterpret_cast<const char*>(text), length);
    return r.ok();
}

// For types that carry no payload, such as Busy and Bye.
std::vector<std::uint8_t> encodeEmpty(MessageType type)
{
    return encodeMessage(type, {});
}

} // namespace tesproto
