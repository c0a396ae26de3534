#pragma once

#include "protocol.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tesproto {

// A message with its header: magic, type, a reserved zero word and the payload length.
std::vector<std::uint8_t> encodeMessage(MessageType type, const std::vector<std::uint8_t>& payload);

// Whether a payload of `size` bytes is allowed for `type`: fixed-size messages must match
// exactly, INFO stays within its cap, unknown types never pass.
bool payloadSizeAllowed(std::uint16_t type, std::uint32_t size);

// Cuts the control stream into messages. The header is checked before any payload is buffered,
// so a peer can never make us hold more than MaxPayloadSize bytes. After a violation the
// assembler stays failed: the link must be closed.
class MessageAssembler
{
public:
    using Handler = std::function<bool(MessageType type, const std::uint8_t* payload, std::size_t size)>;

    // Feeds received bytes; calls `handler` for each complete message in order. Returns false on a
    // protocol violation or when the handler returns false (it rejects the message).
    bool feed(const std::uint8_t* data, std::size_t size, const Handler& handler);
    bool failed() const { return _failed; }

private:
    bool headerValid() const;

    std::vector<std::uint8_t> _buffer;
    std::size_t _expected = MessageHeaderSize;
    bool _haveHeader = false;
    bool _failed = false;
};

} // namespace tesproto
