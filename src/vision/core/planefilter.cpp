/*
 * Prepares and filters byte planes row by row. A caller pads a plane with replicateBorder and then
 * passes the inner region to convolve3x3, which reads one pixel past each edge. The convolution
 * picks the narrowest sum type that cannot overflow for the given kernel, mirrors the kernel once,
 * and runs one shared loop that is compiled separately for each instruction set. No state is kept
 * between calls.
 */
#include "planefilter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace kiv {

namespace {

// Fills one target row: the source row in the middle, its end pixels repeated on both sides.
void replicateRow(const std::uint8_t* srcRow, int srcWidth, std::uint8_t* dstRow, int dstWidth, int left)
{
    // With left 2, a source width of 4 and a target width of 8, this writes 2 + 4 + 2 bytes. The
    // checks in replicateBorder keep all three counts from being negative and ensure that the row
    // has a first and a last pixel.
    std::memset(dstRow, srcRow[0], std::size_t(left));
    std::memcpy(dstRow + left, srcRow, std::size_t(srcWidth));
    std::memset(dstRow + left + srcWidth, srcRow[srcWidth - 1], std::size_t(dstWidth - left - srcWidth));
}

// Sum is the narrowest accumulator the kernel's sums fit into: 16 bits for the usual kernels,
// which lets the compiler process twice as many pixels per instruction as with 32.
template <typename Sum>
[[gnu::always_inline]] inline void
convolveRow(const std::uint8_t* __restrict above, const std::uint8_t* __restrict middle,
            const std::uint8_t* __restrict below, std::uint8_t* __restrict dst, int width, const std::array<Sum, 9>& k)
{
    // Reads columns -1 to width of all three rows. The __restrict qualifiers promise that the
    // target overlaps none of them, so filtering in place is not allowed.
    for (int x = 0; x < width; ++x) {
        const Sum sum =
            Sum(k[0] * above[x - 1] + k[1] * above[x] + k[2] * above[x + 1] + k[3] * middle[x - 1] + k[4] * middle[x]
                + k[5] * middle[x + 1] + k[6] * below[x - 1] + k[7] * below[x] + k[8] * below[x + 1]);
        // Clamping comes before the narrowing: a sum of -20 gives 0 and 300 gives 255, where a
        // bare cast would wrap.
        dst[x] = std::uint8_t(std::clamp<Sum>(sum, 0, 255));
    }
}

template <typename Sum>
[[gnu::always_inline]] inline void convolveRows(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep,
                                                RegionSize size, const std::array<Sum, 9>& k)
{
    // Row 0 reads the row before src and the last row reads the one after the region, so both must
    // be readable memory.
    for (int y = 0; y < size.height; ++y) {
        const std::uint8_t* middle = src + std::ptrdiff_t(y) * srcStep;
        convolveRow(middle - srcStep, middle, middle + srcStep, dst + std::ptrdiff_t(y) * dstStep, size.width, k);
    }
}

// The rows, compiled for each instruction set.
template <typename Sum>
struct Convolution
{
    static void portable(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size,
                         const std::array<Sum, 9>& k)
    {
        convolveRows(src, srcStep, dst, dstStep, size, k);
    }

    // The shared loop is forced inline, so its body is compiled here with this function's
    // instruction set. It must run only on a processor that has these instructions.
    [[gnu::target("sse4.1")]] static void sse41(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep,
                                                RegionSize size, const std::array<Sum, 9>& k)
    {
        convolveRows(src, srcStep, dst, dstStep, size, k);
    }

    [[gnu::target("avx2")]] static void avx2(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep,
                                             RegionSize size, const std::array<Sum, 9>& k)
    {
        convolveRows(src, srcStep, dst, dstStep, size, k);
    }

    [[KIV_TARGET_AVX512]] static void avx512(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep,
                                             RegionSize size, const std::array<Sum, 9>& k)
    {
        convolveRows(src, srcStep, dst, dstStep, size, k);
    }
};

// The kernel mirrored, so that the loop reads it in the order of the source pixels.
template <typename Sum>
std::array<Sum, 9> mirrored(const Kernel3x3& kernel)
{
    std::array<Sum, 9> result;
    // Sobel kernel {-1, 0, 1, -2, 0, 2, -1, 0, 1} becomes {1, 0, -1, 2, 0, -2, 1, 0, -1}. The cast
    // loses nothing because sumsFit has already accepted Sum for this kernel.
    std::transform(kernel.rbegin(), kernel.rend(), result.begin(), [](std::int32_t k) { return Sum(k); });
    return result;
}

// Whether every sum of nine bytes weighted by the kernel fits into Sum.
template <typename Sum>
bool sumsFit(const Kernel3x3& kernel)
{
    std::int64_t weight = 0;
    // Widening before std::abs keeps the most negative 32-bit value from overflowing.
    for (std::int32_t k : kernel)
        weight += std::abs(std::int64_t(k));
    // Bounds sums of either sign, as if every pixel were 255. Sixteen bits therefore allow a total
    // weight of up to 128; the Sobel kernel has weight 8 and reaches at most 2040.
    return weight * 255 <= std::numeric_limits<Sum>::max();
}

} // namespace

bool replicateBorder(const std::uint8_t* src, int srcStep, RegionSize srcSize, std::uint8_t* dst, int dstStep,
                     RegionSize dstSize, int top, int left)
{
    if (srcSize.width <= 0 || srcSize.height <= 0 || top < 0 || left < 0 || left + srcSize.width > dstSize.width
        || top + srcSize.height > dstSize.height)
        return false;
    for (int y = 0; y < dstSize.height; ++y) {
        // With top 1 and three source rows, target rows 0 to 4 take source rows 0, 0, 1, 2, 2.
        const int srcY = std::clamp(y - top, 0, srcSize.height - 1);
        replicateRow(src + std::ptrdiff_t(srcY) * srcStep, srcSize.width, dst + std::ptrdiff_t(y) * dstStep,
                     dstSize.width, left);
    }
    return true;
}

void convolve3x3(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size,
                 const Kernel3x3& kernel)
{
    convolve3x3(src, srcStep, dst, dstStep, size, kernel, activeInstructionSet());
}

void convolve3x3(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size,
                 const Kernel3x3& kernel, InstructionSet set)
{
    if (sumsFit<std::int16_t>(kernel))
        runKernel<Convolution<std::int16_t>>(set, src, srcStep, dst, dstStep, size, mirrored<std::int16_t>(kernel));
    else if (sumsFit<std::int32_t>(kernel))
        runKernel<Convolution<std::int32_t>>(set, src, srcStep, dst, dstStep, size, mirrored<std::int32_t>(kernel));
    else
        runKernel<Convolution<std::int64_t>>(set, src, srcStep, dst, dstStep, size, mirrored<std::int64_t>(kernel));
}

void zeroBelowThreshold(std::uint8_t* plane, int step, RegionSize size, std::uint8_t threshold)
{
    // A byte equal to the threshold stays, so threshold 0 changes nothing.
    for (int y = 0; y < size.height; ++y) {
        std::uint8_t* row = plane + std::ptrdiff_t(y) * step;
        for (int x = 0; x < size.width; ++x)
            row[x] = row[x] < threshold ? 0 : row[x];
    }
}

} // namespace kiv
