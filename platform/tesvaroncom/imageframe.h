#pragma once

#include "protocol.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesproto {

// The header in front of each camera frame on the image stream.
struct FrameHeader
{
    std::uint32_t frameNumber = 0;
    std::uint16_t type = 0; // 0 JPEG, 2 raw RGB
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint32_t timestamp = 0;
    std::uint32_t byteCount = 0;
};

// The camera sizes a frame may have: those of the image pipeline.
bool frameSizeSupported(int width, int height);
// A frame is accepted only with a known type, a supported size and a byte count that fits it:
// exactly width * height * 3 for raw frames, 1 to MaxJpegFrameBytes for JPEG.
bool frameHeaderValid(const FrameHeader& header);

std::vector<std::uint8_t> encodeStreamOpener(std::uint32_t token);
void appendFrameHeader(std::vector<std::uint8_t>& out, const FrameHeader& header);
bool decodeFrameHeader(const std::uint8_t* data, std::size_t size, FrameHeader& header);

} // namespace tesproto
