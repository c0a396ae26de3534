/*
 * Cuts a byte stream that arrives in chunks of any size into pieces of known length. feed()
 * gathers bytes until the expected count is reached; finishPiece() then checks the piece and sets
 * the phase and length of the next one. Opener and headers collect in one buffer, frame bytes in
 * another.
 */
#include "frameassembler.h"

#include "bytereader.h"

#include <algorithm>
#include <cstring>

namespace tesproto {

FrameAssembler::FrameAssembler(std::uint32_t token) : _token(token) {}

bool FrameAssembler::feed(const std::uint8_t* data, std::size_t size, const Handler& handler)
{
    while (!_failed && size > 0) {
        std::vector<std::uint8_t>& target = _phase == Phase::Body ? _body : _piece;
        // Stops at the end of the current piece, so one chunk may finish a frame and begin the
        // next header.
        std::size_t take = std::min(size, _expected - target.size());
        target.insert(target.end(), data, data + take);
        data += take;
        size -= take;
        if (target.size() == _expected)
            finishPiece(handler);
    }
    return !_failed;
}

void FrameAssembler::finishPiece(const Handler& handler)
{
    switch (_phase) {
    case Phase::Opener: {
        ByteReader r(_piece.data() + 4, 4);
        _failed = std::memcmp(_piece.data(), StreamMagic, sizeof StreamMagic) != 0 || r.u32() != _token;
        if (_failed)
            break;
        _phase = Phase::Header;
        _expected = FrameHeaderSize;
        break;
    }
    case Phase::Header:
        _failed = !decodeFrameHeader(_piece.data(), _piece.size(), _header);
        if (_failed)
            break;
        _body.clear();
        _body.reserve(_header.byteCount);
        _phase = Phase::Body;
        _expected = _header.byteCount;
        break;
    case Phase::Body:
        handler(_header, _body);
        // The handler may have swapped in a used buffer, so old bytes must go before the next
        // frame.
        _body.clear();
        _phase = Phase::Header;
        _expected = FrameHeaderSize;
        break;
    }
    _piece.clear();
}

} // namespace tesproto
