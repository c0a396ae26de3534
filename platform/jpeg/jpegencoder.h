#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesjpeg {

// Encodes 8-bit RGB (three bytes per pixel, rows without gaps) as baseline JPEG with 4:2:0
// chroma. Keeps its TurboJPEG handle between calls; use one per thread.
class JpegEncoder
{
public:
    static constexpr int MaxDimension = 8192;

    JpegEncoder();
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    // Replaces `jpeg` with the encoded picture; returns its size, or -1 for a bad size, a quality
    // outside 1..100 or a failing encoder.
    long encode(const std::uint8_t* rgb, int width, int height, int quality, std::vector<std::uint8_t>& jpeg);

private:
    void* _handle;
};

} // namespace tesjpeg
