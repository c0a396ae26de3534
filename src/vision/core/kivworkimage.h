#ifndef KIVWORKIMAGE_H
#define KIVWORKIMAGE_H

#include "alignedbuffer.h"
#include "kivimage.h"

// The image with its own aligned pixel buffer. The buffer always holds three bytes per pixel:
// the row step is 3 x width whatever the channel count.
class KIVWorkImage : public KIVImage
{
public:
    KIVWorkImage() = default;
    KIVWorkImage(int width, int height, int channels, ColorFormat_t::colorFormat_t format);
    explicit KIVWorkImage(ImageSize_t::imageSize_t code);
    KIVWorkImage(const KIVWorkImage& other);
    KIVWorkImage& operator=(const KIVWorkImage&) = delete;

    // Nothing when width, height and channel count are the present ones; otherwise the
    // containers are deleted and a new buffer of undefined contents is allocated. Negative
    // sizes count as 0.
    void resize(int width, int height, int channels) override;
    // The size of code 0, 1 or 2 with 3 channels; nothing for another code.
    void resize(ImageSize_t::imageSize_t code);
    int width() const override { return _width; }
    int height() const override { return _height; }

    // A full copy of the source: size, header, containers and pixels.
    void clone(const KIVImage& source) override;
    void cloneForView(const KIVWorkImage& source, int unused);
    // Like clone, but the source's pixels, read as RGB, are converted into the format and the
    // image is tagged with it.
    void cloneToColorspace(const KIVWorkImage& source, ColorFormat_t::colorFormat_t format);

    // Writes each byte of a width x height plane (row step width) into all three channels.
    void copyFrom8uC1(const unsigned char* grey);
    // Copies width x height x channel count bytes into the buffer.
    void copyData(const unsigned char* source);
    void swapChannelsForView() {}

    unsigned char* ippData() { return data(); }
    int ippDataStep() const { return _step; }
    kiv::RegionSize ippSize() const { return {_width, _height}; }

private:
    void cloneHeader(const KIVImage& source);

    int _width = 0;
    int _height = 0;
    int _step = 0;
    kiv::AlignedBuffer _buffer;
};

#endif
