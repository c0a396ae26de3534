// The conversion kernels against an exact model of the documented colour-model formulas,
// for every one of the 2^24 colours and for every instruction set this processor offers.
#include "colorconversion.h"
#include "instructionset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// An exact fraction; the denominator stays positive. Wide enough for the formulas below without
// reducing.
struct Fraction
{
    __int128 num;
    __int128 den = 1;

    Fraction(__int128 n = 0, __int128 d = 1) : num(n), den(d) {}
    friend Fraction operator+(Fraction a, Fraction b) { return {a.num * b.den + b.num * a.den, a.den * b.den}; }
    friend Fraction operator-(Fraction a, Fraction b) { return {a.num * b.den - b.num * a.den, a.den * b.den}; }
    friend Fraction operator*(Fraction a, Fraction b) { return {a.num * b.num, a.den * b.den}; }
    friend Fraction operator/(Fraction a, Fraction b)
    {
        return b.num < 0 ? Fraction{-a.num * b.den, -a.den * b.num} : Fraction{a.num * b.den, a.den * b.num};
    }
    friend bool operator==(Fraction a, Fraction b) { return a.num * b.den == b.num * a.den; }
    friend bool operator<(Fraction a, Fraction b) { return a.num * b.den < b.num * a.den; }
};

// Rounded half up (floor of value + 1/2) and clamped to a byte.
std::uint8_t toByte(Fraction value)
{
    const __int128 n = 2 * value.num + value.den;
    const __int128 d = 2 * value.den;
    __int128 q = n / d;
    if (n % d != 0 && n < 0)
        --q;
    return std::uint8_t(q < 0 ? 0 : q > 255 ? 255 : q);
}

using Pixel = std::array<std::uint8_t, 3>;

Pixel referenceYCbCr(int r, int g, int b)
{
    const auto k = [](int thousandths) { return Fraction(thousandths, 1000); };
    const Fraction R(r), G(g), B(b);
    return {toByte(k(257) * R + k(504) * G + k(98) * B + 16), toByte(k(-148) * R - k(291) * G + k(439) * B + 128),
            toByte(k(439) * R - k(368) * G - k(71) * B + 128)};
}

std::uint8_t referenceGrey(int r, int g, int b)
{
    return toByte(Fraction(299, 1000) * r + Fraction(587, 1000) * g + Fraction(114, 1000) * b);
}

// The hue in degrees as the documented pseudo-code computes it, with max and min on the 0..1
// scale; defined as 0 for grey pixels, where the pseudo-code would divide by zero.
Fraction referenceHueDegrees(Fraction R, Fraction G, Fraction B, Fraction max, Fraction min)
{
    if (max == min)
        return 0;
    const Fraction cr = (max - R) / (max - min);
    const Fraction cg = (max - G) / (max - min);
    const Fraction cb = (max - B) / (max - min);
    Fraction h;
    if (R == max)
        h = cb - cg;
    if (G == max)
        h = Fraction(2) + cr - cb;
    if (B == max)
        h = Fraction(4) + cg - cr;
    h = h * 60;
    if (h < Fraction(0))
        h = h + 360;
    return h;
}

struct UnitRgb
{
    Fraction R, G, B, max, min;
};

UnitRgb unitRgb(int r, int g, int b)
{
    const Fraction R(r, 255), G(g, 255), B(b, 255);
    return {R, G, B, Fraction(std::max({r, g, b}), 255), Fraction(std::min({r, g, b}), 255)};
}

// Each 8-bit channel is the value scaled to the full byte range: hue by 255 / 360, the others by 255.
Pixel referenceHsv(int r, int g, int b)
{
    const UnitRgb c = unitRgb(r, g, b);
    const Fraction s = c.max == Fraction(0) ? Fraction(0) : (c.max - c.min) / c.max;
    const Fraction h = referenceHueDegrees(c.R, c.G, c.B, c.max, c.min);
    return {toByte(h * Fraction(255, 360)), toByte(s * 255), toByte(c.max * 255)};
}

Pixel referenceHls(int r, int g, int b)
{
    const UnitRgb c = unitRgb(r, g, b);
    const Fraction l = (c.max + c.min) / 2;
    Fraction s;
    if (!(c.max == c.min))
        s = l < Fraction(1, 2) || l == Fraction(1, 2) ? (c.max - c.min) / (c.max + c.min)
                                                      : (c.max - c.min) / (Fraction(2) - c.max - c.min);
    const Fraction h = referenceHueDegrees(c.R, c.G, c.B, c.max, c.min);
    return {toByte(h * Fraction(255, 360)), toByte(l * 255), toByte(s * 255)};
}

// Values worked out by hand from the formulas; the rows with a half show the rounding.
struct KnownColor
{
    Pixel rgb;
    Pixel ycbcr;
    Pixel hsv;
    Pixel hls;
    std::uint8_t grey;
};

const KnownColor knownColors[] = {
    {{0, 0, 0}, {16, 128, 128}, {0, 0, 0}, {0, 0, 0}, 0},
    {{255, 255, 255}, {235, 128, 128}, {0, 0, 255}, {0, 255, 0}, 255},
    {{128, 128, 128}, {126, 128, 128}, {0, 0, 128}, {0, 128, 0}, 128},
    {{255, 0, 0}, {82, 90, 240}, {0, 255, 255}, {0, 128, 255}, 76}, // L 127.5, Y 81.535
    {{0, 255, 0}, {145, 54, 34}, {85, 255, 255}, {85, 128, 255}, 150},
    {{0, 0, 255}, {41, 240, 110}, {170, 255, 255}, {170, 128, 255}, 29},
    {{255, 255, 0}, {210, 16, 146}, {43, 255, 255}, {43, 128, 255}, 226}, // H 42.5
    {{200, 100, 50}, {123, 91, 175}, {14, 191, 200}, {14, 125, 153}, 124},
    {{10, 20, 30}, {32, 134, 123}, {149, 170, 30}, {149, 20, 128}, 18}, // HLS S 127.5
    {{255, 0, 1}, {82, 91, 240}, {255, 255, 255}, {255, 128, 255}, 76}, // H 254.83
    {{37, 201, 150}, {142, 130, 60}, {114, 208, 201}, {114, 119, 176}, 146},
};

TEST(ColorConversionReference, MatchesValuesWorkedOutByHand)
{
    for (const KnownColor& known : knownColors) {
        const auto [r, g, b] = known.rgb;
        SCOPED_TRACE(testing::Message() << "rgb " << int(r) << "," << int(g) << "," << int(b));
        EXPECT_EQ(referenceYCbCr(r, g, b), known.ycbcr);
        EXPECT_EQ(referenceHsv(r, g, b), known.hsv);
        EXPECT_EQ(referenceHls(r, g, b), known.hls);
        EXPECT_EQ(referenceGrey(r, g, b), known.grey);
    }
}

// Every colour once: a 4096 x 4096 image, red in the high byte of the pixel's index.
const std::vector<std::uint8_t>& allColors()
{
    static const std::vector<std::uint8_t> pixels = [] {
        std::vector<std::uint8_t> result(std::size_t(3) << 24);
        for (std::uint32_t i = 0; i < (1u << 24); ++i) {
            result[3 * std::size_t(i)] = std::uint8_t(i >> 16);
            result[3 * std::size_t(i) + 1] = std::uint8_t(i >> 8);
            result[3 * std::size_t(i) + 2] = std::uint8_t(i);
        }
        return result;
    }();
    return pixels;
}

constexpr kiv::RegionSize allColorsSize{4096, 4096};

// Converts all colours with the kernel of every instruction set this processor offers and
// compares every pixel with the reference. The exact model is too slow for all colours under the
// address sanitizer; there it checks every 7th red level.
void expectEqualsReference(kiv::ConversionFunction kiv::ColorConversionKernels::*kernel, int targetChannels,
                           const std::function<Pixel(int, int, int)>& reference)
{
    const std::vector<std::uint8_t>& source = allColors();
    std::vector<std::vector<std::uint8_t>> targets;
    const std::vector<kiv::InstructionSet> sets = kiv::availableInstructionSets();
    for (kiv::InstructionSet set : sets) {
        targets.emplace_back(std::size_t(targetChannels) << 24);
        (kiv::colorConversionKernels(set).*kernel)(source.data(), allColorsSize.width * 3, targets.back().data(),
                                                   allColorsSize.width * targetChannels, allColorsSize);
    }
#ifdef __SANITIZE_ADDRESS__
    constexpr int redStep = 7;
#else
    constexpr int redStep = 1;
#endif
    int mismatches = 0;
    for (int r = 0; r < 256; r += redStep) {
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                const Pixel expected = reference(r, g, b);
                const std::size_t offset = std::size_t(targetChannels) * std::size_t((r << 16) | (g << 8) | b);
                for (std::size_t set = 0; set < targets.size(); ++set) {
                    for (int c = 0; c < targetChannels; ++c) {
                        const std::uint8_t actual = targets[set][offset + std::size_t(c)];
                        if (actual != expected[std::size_t(c)] && ++mismatches <= 5)
                            ADD_FAILURE() << kiv::instructionSetName(sets[set]) << " rgb " << r << "," << g << "," << b
                                          << " channel " << c << ": " << int(actual) << " instead of "
                                          << int(expected[std::size_t(c)]);
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ColorConversionKernels, YCbCrEqualsReferenceForAllColors)
{
    expectEqualsReference(&kiv::ColorConversionKernels::toYCbCr, 3, referenceYCbCr);
}

TEST(ColorConversionKernels, HsvEqualsReferenceForAllColors)
{
    expectEqualsReference(&kiv::ColorConversionKernels::toHsv, 3, referenceHsv);
}

TEST(ColorConversionKernels, HlsEqualsReferenceForAllColors)
{
    expectEqualsReference(&kiv::ColorConversionKernels::toHls, 3, referenceHls);
}

TEST(ColorConversionKernels, GreyEqualsReferenceForAllColors)
{
    expectEqualsReference(&kiv::ColorConversionKernels::toGrey, 1,
                          [](int r, int g, int b) { return Pixel{referenceGrey(r, g, b)}; });
}

// A 301 x 3 region (a row longer than any vector and not a multiple of one) inside rows with
// padding of odd length: only the region's bytes are written, each row at its own step.
TEST(ColorConversionKernels, ConvertOnlyTheRegionOfEachRow)
{
    constexpr kiv::RegionSize region{301, 3};
    constexpr int srcStep = 310 * 3 + 1;
    constexpr int dstStep = 305 * 3 + 2;
    std::vector<std::uint8_t> source(std::size_t(region.height * srcStep));
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = std::uint8_t(37 * i + 11 + i / 97);
    const std::pair<kiv::ConversionFunction kiv::ColorConversionKernels::*, Pixel (*)(int, int, int)> conversions[] = {
        {&kiv::ColorConversionKernels::toYCbCr, referenceYCbCr},
        {&kiv::ColorConversionKernels::toHsv, referenceHsv},
        {&kiv::ColorConversionKernels::toHls, referenceHls},
    };
    for (kiv::InstructionSet set : kiv::availableInstructionSets()) {
        for (const auto& [kernel, reference] : conversions) {
            std::vector<std::uint8_t> target(std::size_t(region.height * dstStep), 0xee);
            (kiv::colorConversionKernels(set).*kernel)(source.data(), srcStep, target.data(), dstStep, region);
            for (int y = 0; y < region.height; ++y) {
                for (int i = 0; i < dstStep; ++i) {
                    const int x = i / 3;
                    const std::uint8_t* in = &source[std::size_t(y * srcStep + 3 * x)];
                    const std::uint8_t expected =
                        x < region.width ? reference(in[0], in[1], in[2])[std::size_t(i % 3)] : 0xee;
                    ASSERT_EQ(target[std::size_t(y * dstStep + i)], expected)
                        << kiv::instructionSetName(set) << " row " << y << " byte " << i;
                }
            }
        }
    }
}

TEST(ColorConversion, CopyKeepsToTheRegion)
{
    const std::uint8_t source[] = {1, 2, 3, 4, 5, 6, 7, /* row 2 */ 8, 9, 10, 11, 12, 13, 14};
    std::uint8_t copy[8] = {};
    kiv::convertRgbTo(ColorFormat_t::RGB, source, 7, copy, 4, {1, 2});
    EXPECT_EQ(std::to_array(copy), (std::array<std::uint8_t, 8>{1, 2, 3, 0, 8, 9, 10, 0}));
}

TEST(ColorConversion, GreyWritesOneBytePerPixelAtTheTargetStep)
{
    const std::uint8_t source[] = {255, 0, 0, 0, 255, 0, /* row 2 */ 0, 0, 255, 128, 128, 128};
    std::uint8_t target[6] = {9, 9, 9, 9, 9, 9};
    kiv::convertRgbToGrey(source, 6, target, 3, {2, 2});
    EXPECT_EQ((std::array<std::uint8_t, 6>{76, 150, 9, 29, 128, 9}), std::to_array(target));
}

} // namespace
