#ifndef CHANNELOPERATIONS_H
#define CHANNELOPERATIONS_H

#include "types/kivtypes.h"

#include <array>
#include <cstdint>

// Operations on the channels of interleaved three-byte pixels. Steps are in bytes.
namespace kiv {

// Writes each byte of a single-channel region into the given channel (0 to 2) of a three-channel
// region; the other channels stay. False, with nothing written, for another channel number.
bool copyPlaneToChannel(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size,
                        int channel);

// In place: channel c of every pixel becomes the pixel's former channel order[c], so {0, 0, 0}
// repeats channel 0 into all three. False, with nothing changed, for an entry outside 0 to 2.
bool swapChannels(std::uint8_t* image, int step, RegionSize size, const std::array<int, 3>& order);

} // namespace kiv

#endif
