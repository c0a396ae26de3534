#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesjpeg {

// Decodes JPEG bytes into 8-bit RGB, three bytes per pixel, rows top to bottom without gaps.
// One decoder keeps its TurboJPEG handle between calls; use one per thread.
// Every input is untrusted: a corrupt or oversized stream gives false, never a crash.
class JpegDecoder
{
public:
    static constexpr int DefaultMaxDimension = 2048;
    static constexpr std::size_t DefaultMaxInputBytes = 16u * 1024u * 1024u;

    explicit JpegDecoder(int maxWidth = DefaultMaxDimension, int maxHeight = DefaultMaxDimension);
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    // Reads width and height from the stream's header; false for no JPEG, a zero size or one
    // above the decoder's limits.
    bool readHeader(const std::uint8_t* data, std::size_t size, int* width, int* height);

    // Decodes into a caller-supplied buffer of `capacity` bytes; false when it is too small.
    bool decode(const std::uint8_t* data, std::size_t size, std::uint8_t* rgb, std::size_t capacity, int* width,
                int* height);

    // Decodes into `rgb`, resized to width * height * 3.
    bool decode(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& rgb, int* width, int* height);

private:
    // A handle whose call failed may keep the stream it stopped in: after a picture broken off in
    // its data and a header cut short, libjpeg-turbo 3 reads every later picture on from there
    // ("two SOI markers") and refuses it. The next picture gets a new handle.
    void startAfresh();

    void* _handle;
    int _maxWidth;
    int _maxHeight;
};

} // namespace tesjpeg
