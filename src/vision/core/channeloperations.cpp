/*
 * Writes one channel of three-byte pixels or permutes all three, row by row; channel numbers are
 * checked before the loops, so a bad one returns false with the pixels untouched.
 */
#include "channeloperations.h"

#include <algorithm>

namespace kiv {

namespace {

bool isChannel(int channel)
{
    return channel >= 0 && channel <= 2;
}

} // namespace

bool copyPlaneToChannel(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size,
                        int channel)
{
    if (!isChannel(channel))
        return false;
    for (int y = 0; y < size.height; ++y) {
        const std::uint8_t* srcRow = src + std::ptrdiff_t(y) * srcStep;
        std::uint8_t* dstRow = dst + std::ptrdiff_t(y) * dstStep + channel;
        for (int x = 0; x < size.width; ++x)
            dstRow[3 * x] = srcRow[x];
    }
    return true;
}

bool swapChannels(std::uint8_t* image, int step, RegionSize size, const std::array<int, 3>& order)
{
    if (!std::all_of(order.begin(), order.end(), isChannel))
        return false;
    for (int y = 0; y < size.height; ++y) {
        std::uint8_t* row = image + std::ptrdiff_t(y) * step;
        for (int x = 0; x < size.width; ++x) {
            std::uint8_t* pixel = row + 3 * x;
            // The old bytes are saved because the assignments overwrite their own sources: order
            // {2, 1, 0} turns (10, 20, 30) into (30, 20, 10), but reading in place would give (30,
            // 20, 30).
            const std::uint8_t old[3] = {pixel[0], pixel[1], pixel[2]};
            pixel[0] = old[order[0]];
            pixel[1] = old[order[1]];
            pixel[2] = old[order[2]];
        }
    }
    return true;
}

} // namespace kiv
