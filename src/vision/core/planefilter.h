#ifndef PLANEFILTER_H
#define PLANEFILTER_H

#include "instructionset.h"
#include "types/kivtypes.h"

#include <array>
#include <cstdint>

// Operations on single-channel byte planes. Steps are in bytes.
namespace kiv {

// Nine kernel values, row by row.
using Kernel3x3 = std::array<std::int32_t, 9>;

// Copies the source region into the target with its top-left pixel at (left, top) and fills the
// rest of the target by repeating the nearest source pixel (corners repeat the corner pixels).
// False, with nothing written, when the source does not fit into the target at that place or
// either region is empty.
bool replicateBorder(const std::uint8_t* src, int srcStep, RegionSize srcSize, std::uint8_t* dst, int dstStep,
                     RegionSize dstSize, int top, int left);

// Convolution with a 3x3 kernel, anchor at its centre, divisor 1:
//   target(x, y) = sum over i, j in 0..2 of source(x + i - 1, y + j - 1) * kernel[(2 - i) + 3 * (2 - j)],
// clamped to 0..255. The kernel is applied mirrored in both directions, so {-1, 0, 1, -2, 0, 2, -1, 0, 1}
// is positive where the picture gets darker from left to right. The source is read one pixel
// beyond the region on every side: pass the inner region of a bordered plane.
void convolve3x3(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size,
                 const Kernel3x3& kernel);
// The same, compiled for the given instruction set; only call a set that detectedInstructionSet()
// offers. For tests that check every set.
void convolve3x3(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size,
                 const Kernel3x3& kernel, InstructionSet set);

// In place: every byte below the threshold becomes 0; the others stay.
void zeroBelowThreshold(std::uint8_t* plane, int step, RegionSize size, std::uint8_t threshold);

} // namespace kiv

#endif
