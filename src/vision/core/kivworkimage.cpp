/*
 * Keeps an image's size, row step and pixel buffer in agreement. Both clone and cloneToColorspace
 * first go through cloneHeader, which sizes the buffer by resize before the base class takes over
 * the rest, and only then write pixels. Pixel writes are skipped while there is no data pointer.
 */
#include "kivworkimage.h"

#include "channeloperations.h"
#include "colorconversion.h"

#include <algorithm>
#include <cstring>

KIVWorkImage::KIVWorkImage(int width, int height, int channels, ColorFormat_t::colorFormat_t format)
{
    resize(width, height, channels);
    setColorFormat(format);
}

KIVWorkImage::KIVWorkImage(ImageSize_t::imageSize_t code)
{
    resize(code);
}

KIVWorkImage::KIVWorkImage(const KIVWorkImage& other) : KIVImage()
{
    clone(other);
}

void KIVWorkImage::resize(int width, int height, int channels)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size keeps the old pixels and containers, so a caller reusing an image must
    // overwrite what it no longer wants.
    if (width == _width && height == _height && channels == this->channels())
        return;
    conFree();
    _width = width;
    _height = height;
    _step = 3 * width;
    setChannels(channels);
    // Multiplied as std::size_t, so the product cannot overflow int: 640 x 480 has a step of 1920
    // and needs 921600 bytes.
    _buffer.allocate(std::size_t(_step) * std::size_t(height));
    setData(_buffer.data());
}

void KIVWorkImage::resize(ImageSize_t::imageSize_t code)
{
    int width = 0;
    int height = 0;
    kiv::getWidthHeight(code, &width, &height);
    if (width > 0)
        resize(width, height, 3);
}

void KIVWorkImage::cloneHeader(const KIVImage& source)
{
    resize(source.width(), source.height(), source.channels());
    KIVImage::clone(source);
}

void KIVWorkImage::clone(const KIVImage& source)
{
    if (&source == this)
        return;
    cloneHeader(source);
    // Copies whole rows of 3 x width bytes, so the source needs that layout, without row padding,
    // whatever its channel count.
    if (source.data() && data())
        std::memcpy(data(), source.data(), std::size_t(_step) * std::size_t(_height));
}

void KIVWorkImage::cloneForView(const KIVWorkImage& source, int)
{
    clone(source);
}

void KIVWorkImage::cloneToColorspace(const KIVWorkImage& source, ColorFormat_t::colorFormat_t format)
{
    if (&source == this) {
        // Goes through a copy so that the conversion does not read the buffer it is writing.
        const KIVWorkImage copy(source);
        cloneToColorspace(copy, format);
        return;
    }
    cloneHeader(source);
    if (source.data() && data())
        kiv::convertRgbTo(format, source.data(), source._step, data(), _step, ippSize());
    setColorFormat(format);
}

void KIVWorkImage::copyFrom8uC1(const unsigned char* grey)
{
    if (!data())
        return;
    // The plane must be in channel 0 before the next step can spread that channel to all three.
    kiv::copyPlaneToChannel(grey, _width, data(), _step, ippSize(), 0);
    kiv::swapChannels(data(), _step, ippSize(), {0, 0, 0});
}

void KIVWorkImage::copyData(const unsigned char* source)
{
    if (data())
        std::memcpy(data(), source,
                    std::size_t(_width) * std::size_t(_height) * std::size_t(std::clamp(channels(), 0, 3)));
}
