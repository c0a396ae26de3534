#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace tesproto {

// Appends little-endian integers and IEEE-754 binary32 floats to a byte vector.
class ByteWriter
{
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : _out(out) {}

    void u8(std::uint8_t v) { _out.push_back(v); }
    void i8(std::int8_t v) { u8(static_cast<std::uint8_t>(v)); }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    // Grows the vector first and copies into the room made: a range insert at the end of a vector
    // that may reallocate makes g++ 12 at -O3 believe the copy lands past a 4-byte allocation.
    void bytes(const void* data, std::size_t size)
    {
        if (size == 0)
            return;
        const std::size_t at = _out.size();
        _out.resize(at + size);
        std::memcpy(_out.data() + at, data, size);
    }

private:
    std::vector<std::uint8_t>& _out;
};

} // namespace tesproto
