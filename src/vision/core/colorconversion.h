#ifndef COLORCONVERSION_H
#define COLORCONVERSION_H

#include "instructionset.h"
#include "types/kivtypes.h"

#include <cstdint>

// Conversions of interleaved three-byte RGB pixels (red in the first byte). Steps are in bytes;
// source and target regions must not overlap. Every result is the documented formula of the
// colour model computed exactly and rounded half up:
//   YCbCr  Y = 0.257R + 0.504G + 0.098B + 16, Cb = -0.148R - 0.291G + 0.439B + 128,
//          Cr = 0.439R - 0.368G - 0.071B + 128
//   grey   0.299R + 0.587G + 0.114B
//   HSV    V = max, S = (max - min) / max, hue in degrees scaled by 255 / 360
//   HLS    L = (max + min) / 2, S = (max - min) / (max + min) for L <= 1/2,
//          else (max - min) / (2 - max - min) on the 0..1 scale; hue as for HSV
// with a hue and saturation of 0 for grey pixels.
namespace kiv {

void copyPixels(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size);
void convertRgbToYCbCr(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size);
void convertRgbToHsv(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size);
void convertRgbToHls(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size);

// One grey byte per pixel into a single-channel target.
void convertRgbToGrey(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep, RegionSize size);

// The conversion into the given format; RGB, and any unknown code, is a plain copy.
void convertRgbTo(ColorFormat_t::colorFormat_t format, const std::uint8_t* src, int srcStep, std::uint8_t* dst,
                  int dstStep, RegionSize size);

using ConversionFunction = void (*)(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int dstStep,
                                    RegionSize size);

// The conversions compiled for one instruction set. The functions above use the active set
// (activeInstructionSet); tests reach each set here. Only call a set that
// detectedInstructionSet() offers.
struct ColorConversionKernels
{
    ConversionFunction toYCbCr;
    ConversionFunction toHsv;
    ConversionFunction toHls;
    ConversionFunction toGrey;
};
const ColorConversionKernels& colorConversionKernels(InstructionSet set);

} // namespace kiv

#endif
