#pragma once

#include <cstdint>

// One camera frame as the library hands it out between lockImage() and unlockImage().
struct TesvaronImage
{
    enum Type : std::int32_t { Jpeg = 0, RawRgb = 2 };

    std::int32_t type = Jpeg;
    std::int32_t width = 0;
    std::int32_t height = 0;
    const std::uint8_t* data = nullptr; // JPEG bytes, or width * height * 3 bytes R, G, B, rows without gaps
    std::uint32_t dataSize = 0;
    std::uint32_t timestamp = 0; // the robot's millisecond clock; wraps
};
