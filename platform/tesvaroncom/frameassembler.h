#pragma once

#include "imageframe.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tesproto {

// Rebuilds camera frames from the image stream: first the opener with the session's token, then
// frames, each a header and its bytes. Every header is checked before its bytes are buffered, so
// the buffer never grows past the largest frame the pipeline takes. After a violation the
// assembler stays failed.
class FrameAssembler
{
public:
    // `body` holds exactly header.byteCount bytes; the handler may swap it out to keep it.
    using Handler = std::function<void(const FrameHeader& header, std::vector<std::uint8_t>& body)>;

    explicit FrameAssembler(std::uint32_t token);

    bool feed(const std::uint8_t* data, std::size_t size, const Handler& handler);
    bool failed() const { return _failed; }
    bool opened() const { return _phase != Phase::Opener; }

private:
    enum class Phase { Opener, Header, Body };

    void finishPiece(const Handler& handler);

    std::uint32_t _token;
    Phase _phase = Phase::Opener;
    std::vector<std::uint8_t> _piece; // opener or header while it is incomplete
    std::vector<std::uint8_t> _body;
    std::size_t _expected = StreamOpenerSize;
    FrameHeader _header;
    bool _failed = false;
};

} // namespace tesproto
