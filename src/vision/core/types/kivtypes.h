#ifndef KIVTYPES_H
#define KIVTYPES_H

#include <array>
#include <string>

// The image library's string type.
using KIVString = std::string;

struct ColorFormat_t
{
    // How the three bytes of a pixel are to be read. The numbers are stored in project files.
    enum colorFormat_t { RGB = 0, YCbCr = 1, HSV = 2, HLS = 3 };

    // Display names in code order.
    static inline const std::array<KIVString, 4> colorNames = {"RGB", "YCbCr", "HSV", "HLS"};
};

struct ImageSize_t
{
    // Size codes of camera images; SizeNone marks a null cache descriptor. Code 3 is not used.
    enum imageSize_t { Size320x240 = 0, Size640x480 = 1, Size384x288 = 2, SizeNone = 4 };
};

namespace kiv {

// Width and height of a pixel region, in pixels.
struct RegionSize
{
    int width = 0;
    int height = 0;
};

// The size code of a width and height; SizeNone for every size without a code.
ImageSize_t::imageSize_t getImageSize(int width, int height);

// Writes the size of codes 0, 1 and 2; leaves width and height untouched for any other code.
void getWidthHeight(ImageSize_t::imageSize_t code, int* width, int* height);

// The display name of a channel: "Y", "Cb", "Cr" for YCbCr, else the format name's letter.
// Channels above 2 have no name and give an empty text.
KIVString colorChannelName(ColorFormat_t::colorFormat_t format, unsigned channel);

KIVString toString(int value);

} // namespace kiv

#endif
