/*
 * Puts a header of magic, type, reserved zero and length before a payload, and takes messages back
 * out of a stream whose chunks need not match message borders. feed() collects a header, has
 * headerValid() check it, then waits for the payload and calls the handler. One buffer holds both
 * parts. A bad header or a handler that returns false sets the failed flag, and while it is set
 * feed() ignores further bytes.
 */
#include "messageframing.h"

#include "bytereader.h"
#include "bytewriter.h"

#include <algorithm>
#include <cstring>

namespace tesproto {

std::vector<std::uint8_t> encodeMessage(MessageType type, const std::vector<std::uint8_t>& payload)
{
    std::vector<std::uint8_t> out;
    out.reserve(MessageHeaderSize + payload.size());
    ByteWriter w(out);
    w.bytes(MessageMagic, sizeof MessageMagic);
    w.u16(static_cast<std::uint16_t>(type));
    w.u16(0);
    w.u32(static_cast<std::uint32_t>(payload.size()));
    w.bytes(payload.data(), payload.size());
    return out;
}

// Checked on the header alone, so a wrong length is refused before any payload is buffered. An
// unknown type matches no case and is refused too.
bool payloadSizeAllowed(std::uint16_t type, std::uint32_t size)
{
    switch (static_cast<MessageType>(type)) {
    case MessageType::Hello:
        return size == HelloPayloadSize;
    case MessageType::Welcome:
        return size == WelcomePayloadSize;
    case MessageType::Busy:
    case MessageType::Bye:
        return size == 0;
    case MessageType::Info:
        return size >= InfoFixedSize && size <= MaxPayloadSize;
    case MessageType::Command:
        return size == CommandPayloadSize;
    case MessageType::State:
        return size == StatePayloadSize;
    }
    return false;
}

bool MessageAssembler::headerValid() const
{
    if (std::memcmp(_buffer.data(), MessageMagic, sizeof MessageMagic) != 0)
        return false;
    ByteReader r(_buffer.data() + 4, MessageHeaderSize - 4);
    std::uint16_t type = r.u16();
    std::uint16_t reserved = r.u16();
    std::uint32_t length = r.u32();
    return reserved == 0 && payloadSizeAllowed(type, length);
}

bool MessageAssembler::feed(const std::uint8_t* data, std::size_t size, const Handler& handler)
{
    while (!_failed && size > 0) {
        std::size_t take = std::min(size, _expected - _buffer.size());
        _buffer.insert(_buffer.end(), data, data + take);
        data += take;
        size -= take;
        if (_buffer.size() < _expected)
            break;
        if (!_haveHeader) {
            if (!headerValid()) {
                _failed = true;
                break;
            }
            ByteReader r(_buffer.data() + 8, 4);
            // The target counts the header as well: a hello with 8 payload bytes needs 12 + 8 =
            // 20.
            _expected = MessageHeaderSize + r.u32();
            _haveHeader = true;
            // A message without payload, such as Bye, is already complete here and must go on to
            // the handler at once, not wait for more bytes.
            if (_buffer.size() < _expected)
                continue;
        }
        ByteReader r(_buffer.data() + 4, 2);
        auto type = static_cast<MessageType>(r.u16());
        // The payload pointer leads into the buffer cleared just below, so the handler has to copy
        // what it keeps.
        if (!handler(type, _buffer.data() + MessageHeaderSize, _buffer.size() - MessageHeaderSize))
            _failed = true;
        _buffer.clear();
        _expected = MessageHeaderSize;
        _haveHeader = false;
    }
    return !_failed;
}

} // namespace tesproto
