#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tesproto {

// Reads little-endian values from a bounded buffer. Reading past the end, or a float that is
// not finite, marks the reader failed and yields 0: decoders check ok() once at the end.
class ByteReader
{
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}

    bool ok() const { return _ok; }
    bool atEnd() const { return _pos == _size; }
    std::size_t remaining() const { return _size - _pos; }

    std::uint8_t u8()
    {
        if (_pos >= _size) {
            _ok = false;
            return 0;
        }
        return _data[_pos++];
    }
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    std::uint16_t u16()
    {
        std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32()
    {
        std::uint32_t lo = u16();
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32()
    {
        std::uint32_t bits = u32();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) {
            _ok = false;
            return 0.0f;
        }
        return v;
    }
    // A boolean byte must be 0 or 1.
    bool flag()
    {
        std::uint8_t v = u8();
        if (v > 1)
            _ok = false;
        return v == 1;
    }
    // A bit set with no bits outside `allowed`.
    std::uint8_t bits(std::uint8_t allowed)
    {
        std::uint8_t v = u8();
        if (v & ~allowed)
            _ok = false;
        return v;
    }
    // Points at the next `size` bytes, or null when they are not there.
    const std::uint8_t* span(std::size_t size)
    {
        if (size > remaining()) {
            _ok = false;
            return nullptr;
        }
        const std::uint8_t* p = _data + _pos;
        _pos += size;
        return p;
    }
    void fail() { _ok = false; }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _pos = 0;
    bool _ok = true;
};

} // namespace tesproto
