#ifndef RESULTTYPES_H
#define RESULTTYPES_H

#include <cstdint>

namespace kiv {

// One run of pixels of one colour class in one image row: columns x to x + length - 1 of row y.
struct rlCell
{
    // After segmentation the number of the run's segment, -1 when it belongs to none.
    std::int32_t label = -1;
    std::uint16_t length = 0;
    std::uint8_t cls = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
};

// One segment: a 4-connected region of one colour class. The centre is valid only after
// KIVConSegments::calculateCenterOfMass of the segment.
struct rlSegment
{
    std::uint32_t area = 0;
    std::uint16_t cx = 0;
    std::uint16_t cy = 0;
    std::uint8_t cls = 0;
};

struct ImgPoint
{
    std::uint16_t x = 0;
    std::uint16_t y = 0;

    bool operator==(const ImgPoint&) const = default;
};

} // namespace kiv

#endif
