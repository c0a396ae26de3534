#include "colorconversion.h"

#include <algorithm>
#include <cstring>

namespace kiv {

namespace {

// The byte arithmetic runs in 16-bit lanes; only the divisions need single precision, where
// floor(numerator / denominator) is exact for numerators below 2^24 and denominators below 2^12:
// the division is correctly rounded, and a quotient that is not a whole number lies further
// from the next whole number than that rounding can move it. No branches, so rows vectorise.
using Lane = std::int16_t;

inline std::uint8_t floorQuotient(float numerator, float denominator)
{
    return std::uint8_t(int(numerator / denominator));
}

// The hue on the 0..255 scale (a sixth of the circle is 42.5), rounded half up; 0 for grey.
// The hue in sixths of the circle, times delta, is one of three differences depending on which
// channel is the largest; ties give the same hue whichever difference is taken.
inline std::uint8_t hueByte(Lane r, Lane g, Lane b, Lane max, Lane delta)
{
    Lane sixths = r == max ? Lane(g - b) : Lane(4 * delta + r - g);
    sixths = g == max && r != max ? Lane(2 * delta + b - r) : sixths;
    sixths = Lane(sixths + (sixths < 0 ? 6 * delta : 0));
    // round(sixths * 255 / (6 * delta)); the denominator is kept above 0 for grey pixels
    return floorQuotient(510.0f * float(sixths) + float(6 * delta), float(12 * delta + (delta == 0)));
}

// round(numerator * 255 / denominator); 0 when both are 0.
inline std::uint8_t ratioByte(Lane numerator, Lane denominator)
{
    return floorQuotient(510.0f * float(numerator) + float(denominator), float(2 * denominator + (denominator == 0)));
}

struct YCbCrPixel
{
    // The coefficients are exact in thousandths; adding 500 before the division rounds half up.
    // Every numerator is positive and the results stay inside 16..240, so nothing is clamped.
    void operator()(const std::uint8_t* s, std::uint8_t& y, std::uint8_t& cb, std::uint8_t& cr) const
    {
        const std::uint32_t r = s[0], g = s[1], b = s[2];
        y = std::uint8_t((257 * r + 504 * g + 98 * b + 16500) / 1000);
        cb = std::uint8_t((439 * b + 128500 - 148 * r - 291 * g) / 1000);
        cr = std::uint8_t((439 * r + 128500 - 368 * g - 71 * b) / 1000);
    }
};

struct HsvPixel
{
    void operator()(const std::uint8_t* s, std::uint8_t& h, std::uint8_t& sat, std::uint8_t& v) const
    {
        const Lane r = s[0], g = s[1], b = s[2];
        const Lane max = std::max(std::max(r, g), b);
        const Lane min = std::min(std::min(r, g), b);
        const Lane delta = Lane(max - min);
        h = hueByte(r, g, b, max, delta);
        sat = ratioByte(delta, max);
        v = std::uint8_t(max);
    }
};

struct HlsPixel
{
    void operator()(const std::uint8_t* s, std::uint8_t& h, std::uint8_t& l, std::uint8_t& sat) const
    {
        const Lane r = s[0], g = s[1], b = s[2];
        const Lane max = std::max(std::max(r, g), b);
        const Lane min = std::min(std::min(r, g), b);
        const Lane sum = Lane(max + min);
        // on the 0..255 scale: (max - min) / (max + min), or / (2 - max - min) above half lightness
        const Lane saturationDenominator = sum <= 255 ? sum : Lane(510 - sum);
        h = hueByte(r, g, b, max, Lane(max - min));
        l = std::uint8_t((sum + 1) >> 1);
        sat = ratioByte(Lane(max - min), saturationDenominator);
    }
};

struct GreyPixel
{
    void operator()(const std::uint8_t* s, std::uint8_t& grey) const
    {
        const std::uint32_t r = s[0], g = s[1], b = s[2];
        grey = std::uint8_t((299 * r + 587 * g + 114 * b + 500) / 1000);
    }
};

// Three-channel results go into three planes of a chunk of the row first, then are interleaved:
// the compiler vectorises the arithmetic without shuffling every result into place, which made
// some conversions half as fast again.
template <int DstBytes, typename Pixel>
[[gnu::always_inline]] inline void convertRow(const std::uint8_t* __restrict src, std::uint8_t* __restrict dst,
                                              int width)
{
    if constexpr (DstBytes == 1) {
        for (int x = 0; x < width; ++x)
            Pixel()(src + 3 * x, dst[x]);
    } else {
        constexpr int chunk = 256;
        alignas(64) std::uint8_t c0[chunk], c1[chunk], c2[chunk];
        for (int first = 0; first < width; first += chunk) {
            const int count = std::min(chunk, width - first);
            const std::uint8_t* s = src + 3 * first;
            for (int x = 0; x < count; ++x)
                Pixel()(s + 3 * x, c0[x], c1[x], c2[x]);
            std::uint8_t* d = dst + 3 * first;
            for (int x = 0; x < count; ++x) {
                d[3 * x] = c0[x];
                d[3 * x + 1] = c1[x];
                d[3 * x + 2] = c2[x];
            }
        }
    }
}

template <int DstBytes, typename Pixel>
[[gnu::always_inline]] inline void convertRows(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep,
                                               RegionSize size)
{
    for (int y = 0; y < size.height; ++y)
        convertRow<DstBytes, Pixel>(src + std::ptrdiff_t(y) * srcStep, dst + std::ptrdiff_t(y) * dstStep, size.width);
}

// One conversion compiled for each instruction set; with byte shuffles (SSE4.1 on) the compiler
// vectorises the three-byte pixels.
template <int DstBytes, typename Pixel>
struct Conversion
{
    static void portable(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size)
    {
        convertRows<DstBytes, Pixel>(src, srcStep, dst, dstStep, size);
    }

    [[gnu::target("sse4.1")]] static void sse41(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep,
                                                RegionSize size)
    {
        convertRows<DstBytes, Pixel>(src, srcStep, dst, dstStep, size);
    }

    [[gnu::target("avx2")]] static void avx2(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep,
                                             RegionSize size)
    {
        convertRows<DstBytes, Pixel>(src, srcStep, dst, dstStep, size);
    }

    [[KIV_TARGET_AVX512]] static void avx512(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep,
                                             RegionSize size)
    {
        convertRows<DstBytes, Pixel>(src, srcStep, dst, dstStep, size);
    }
};

template <InstructionSet Set, typename Kernel>
constexpr ConversionFunction compiledFor()
{
    if constexpr (Set == InstructionSet::Avx512)
        return Kernel::avx512;
    else if constexpr (Set == InstructionSet::Avx2)
        return Kernel::avx2;
    else if constexpr (Set == InstructionSet::Sse41)
        return Kernel::sse41;
    else
        return Kernel::portable;
}

template <InstructionSet Set>
constexpr ColorConversionKernels kernelsFor()
{
    return {compiledFor<Set, Conversion<3, YCbCrPixel>>(), compiledFor<Set, Conversion<3, HsvPixel>>(),
            compiledFor<Set, Conversion<3, HlsPixel>>(), compiledFor<Set, Conversion<1, GreyPixel>>()};
}

constexpr ColorConversionKernels kernelsBySet[] = {
    kernelsFor<InstructionSet::Portable>(),
    kernelsFor<InstructionSet::Sse41>(),
    kernelsFor<InstructionSet::Avx2>(),
    kernelsFor<InstructionSet::Avx512>(),
};

const ColorConversionKernels& activeKernels()
{
    return kernelsBySet[std::size_t(activeInstructionSet())];
}

} // namespace

const ColorConversionKernels& colorConversionKernels(InstructionSet set)
{
    return kernelsBySet[std::size_t(set)];
}

void copyPixels(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size)
{
    for (int y = 0; y < size.height; ++y)
        std::memcpy(dst + std::ptrdiff_t(y) * dstStep, src + std::ptrdiff_t(y) * srcStep, std::size_t(size.width) * 3);
}

void convertRgbToYCbCr(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size)
{
    activeKernels().toYCbCr(src, srcStep, dst, dstStep, size);
}

void convertRgbToHsv(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size)
{
    activeKernels().toHsv(src, srcStep, dst, dstStep, size);
}

void convertRgbToHls(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size)
{
    activeKernels().toHls(src, srcStep, dst, dstStep, size);
}

void convertRgbToGrey(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size)
{
    activeKernels().toGrey(src, srcStep, dst, dstStep, size);
}

void convertRgbTo(ColorFormat_t::colorFormat_t format, const std::uint8_t* src, int srcStep, std::uint8_t* dst,
                  int dstStep, RegionSize size)
{
    switch (format) {
    case ColorFormat_t::YCbCr:
        convertRgbToYCbCr(src, srcStep, dst, dstStep, size);
        break;
    case ColorFormat_t::HSV:
        convertRgbToHsv(src, srcStep, dst, dstStep, size);
        break;
    case ColorFormat_t::HLS:
        convertRgbToHls(src, srcStep, dst, dstStep, size);
        break;
    default:
        copyPixels(src, srcStep, dst, dstStep, size);
        break;
    }
}

} // namespace kiv
