/*
 * Translates between image sizes and their codes, and gives colour channels their display names.
 * The two size functions are inverse to each other for the three sizes that have a code.
 */
#include "types/kivtypes.h"

#include <cassert>

namespace kiv {

ImageSize_t::imageSize_t getImageSize(int width, int height)
{
    // Both dimensions must match exactly, so 480 x 640 has no code.
    if (width == 640 && height == 480)
        return ImageSize_t::Size640x480;
    if (width == 320 && height == 240)
        return ImageSize_t::Size320x240;
    if (width == 384 && height == 288)
        return ImageSize_t::Size384x288;
    return ImageSize_t::SizeNone;
}

void getWidthHeight(ImageSize_t::imageSize_t code, int* width, int* height)
{
    switch (code) {
    case ImageSize_t::Size320x240:
        *width = 320;
        *height = 240;
        break;
    case ImageSize_t::Size640x480:
        *width = 640;
        *height = 480;
        break;
    case ImageSize_t::Size384x288:
        *width = 384;
        *height = 288;
        break;
    default:
        // Leaves the outputs alone, so a caller must set them beforehand to recognise an unknown
        // code; KIVWorkImage::resize starts from 0 for this.
        break;
    }
}

KIVString colorChannelName(ColorFormat_t::colorFormat_t format, unsigned channel)
{
    assert(channel < 3);
    // Repeats the assertion for release builds and also checks the format, which indexes
    // colorNames below.
    if (channel >= 3 || format < ColorFormat_t::RGB || format > ColorFormat_t::HLS)
        return {};
    if (format == ColorFormat_t::YCbCr) {
        static const std::array<KIVString, 3> names = {"Y", "Cb", "Cr"};
        return names[channel];
    }
    // One letter per channel: HSV with channel 1 gives S. YCbCr needs its own table because two of
    // its names have two letters.
    return ColorFormat_t::colorNames[format].substr(channel, 1);
}

KIVString toString(int value)
{
    return std::to_string(value);
}

} // namespace kiv
