#include "jpegencoder.h"

#include <turbojpeg.h>

namespace tesjpeg {

JpegEncoder::JpegEncoder() : _handle(tjInitCompress()) {}

JpegEncoder::~JpegEncoder()
{
    if (_handle)
        tjDestroy(static_cast<tjhandle>(_handle));
}

long JpegEncoder::encode(const std::uint8_t* rgb, int width, int height, int quality, std::vector<std::uint8_t>& jpeg)
{
    if (!_handle || !rgb || width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension || quality < 1
        || quality > 100)
        return -1;
    // Encode straight into our own buffer: tjBufSize is the worst case, so TurboJPEG never
    // reallocates it behind our back.
    unsigned long capacity = tjBufSize(width, height, TJSAMP_420);
    if (capacity == static_cast<unsigned long>(-1))
        return -1;
    jpeg.resize(capacity);
    unsigned char* out = jpeg.data();
    unsigned long size = capacity;
    if (tjCompress2(static_cast<tjhandle>(_handle), rgb, width, width * 3, height, TJPF_RGB, &out, &size, TJSAMP_420,
                    quality, TJFLAG_NOREALLOC)
        != 0)
        return -1;
    jpeg.resize(size);
    return static_cast<long>(size);
}

} // namespace tesjpeg
