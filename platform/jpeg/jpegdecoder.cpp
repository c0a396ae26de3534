/*
 * Turns JPEG bytes into packed RGB through one TurboJPEG handle that is reused from call to call.
 * Both decode overloads go through readHeader, which applies the size limits before a pixel is
 * written, and the vector overload ends in the buffer overload. A failed TurboJPEG call replaces
 * the handle; a refusal by the limits keeps it.
 */
#include "jpegdecoder.h"

#include <turbojpeg.h>

namespace tesjpeg {

JpegDecoder::JpegDecoder(int maxWidth, int maxHeight)
    : _handle(tjInitDecompress()), _maxWidth(maxWidth), _maxHeight(maxHeight)
{}

JpegDecoder::~JpegDecoder()
{
    if (_handle)
        tjDestroy(static_cast<tjhandle>(_handle));
}

void JpegDecoder::startAfresh()
{
    if (_handle)
        tjDestroy(static_cast<tjhandle>(_handle));
    // This can give null, in which case readHeader refuses each later input.
    _handle = tjInitDecompress();
}

bool JpegDecoder::readHeader(const std::uint8_t* data, std::size_t size, int* width, int* height)
{
    if (!_handle || !data || size < 4 || size > DefaultMaxInputBytes)
        return false;
    int w = 0;
    int h = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(static_cast<tjhandle>(_handle), data, static_cast<unsigned long>(size), &w, &h,
                            &subsampling, &colorspace)
        != 0) {
        startAfresh();
        return false;
    }
    if (w <= 0 || h <= 0 || w > _maxWidth || h > _maxHeight)
        return false;
    *width = w;
    *height = h;
    return true;
}

bool JpegDecoder::decode(const std::uint8_t* data, std::size_t size, std::uint8_t* rgb, std::size_t capacity,
                         int* width, int* height)
{
    int w = 0;
    int h = 0;
    if (!rgb || !readHeader(data, size, &w, &h))
        return false;
    // Widened before multiplying, so the product is not formed in int; 640 x 480 needs 921600
    // bytes.
    if (static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3u > capacity)
        return false;
    // TJFLAG_STOPONWARNING: a truncated stream is an error, not a half-grey picture.
    if (tjDecompress2(static_cast<tjhandle>(_handle), data, static_cast<unsigned long>(size), rgb, w, w * 3, h,
                      TJPF_RGB, TJFLAG_STOPONWARNING)
        != 0) {
        startAfresh();
        return false;
    }
    *width = w;
    *height = h;
    return true;
}

bool JpegDecoder::decode(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& rgb, int* width,
                         int* height)
{
    int w = 0;
    int h = 0;
    if (!readHeader(data, size, &w, &h))
        return false;
    rgb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3u);
    // Reads the header a second time. Width and height are set only once the pixels are decoded,
    // while rgb keeps its new size even on failure.
    return decode(data, size, rgb.data(), rgb.size(), width, height);
}

} // namespace tesjpeg
