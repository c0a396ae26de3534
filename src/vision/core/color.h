/*
 * Holds a colour as three bytes and converts it to and from one packed number, so setRGB(c.rgb())
 * restores c.
 */
#ifndef COLOR_H
#define COLOR_H

#include <cstdint>

namespace kiv {

// An RGB colour; black by default.
class Color
{
public:
    Color() = default;
    Color(unsigned char red, unsigned char green, unsigned char blue) : red(red), green(green), blue(blue) {}

    // red * 65536 + green * 256 + blue
    unsigned rgb() const { return unsigned(red) << 16 | unsigned(green) << 8 | blue; }
    void setRGB(unsigned value)
    {
        // The casts keep the low byte: 0x123456 gives 0x12, 0x34, 0x56, and bits above 24 are
        // dropped.
        red = std::uint8_t(value >> 16);
        green = std::uint8_t(value >> 8);
        blue = std::uint8_t(value);
    }

    bool operator==(const Color&) const = default;

    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

} // namespace kiv

#endif
