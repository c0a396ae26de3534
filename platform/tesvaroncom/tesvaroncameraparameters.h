#pragma once

#include <cstdint>

// The camera settings record, 11 bytes as the robot keeps it.
#pragma pack(push, 1)
struct TesvaronCameraParameters
{
    std::int32_t resolution = 0; // 0: 320 x 240, 1: 640 x 480
    std::int32_t flag = 1;       // 1: JPEG frames, 0: raw RGB frames
    std::uint8_t brightness = 50;
    std::uint8_t contrast = 50;
    std::uint8_t spare = 0;

    bool operator==(const TesvaronCameraParameters&) const = default;
};
#pragma pack(pop)

static_assert(sizeof(TesvaronCameraParameters) == 11, "the camera record is 11 bytes");
