#pragma once

#include "nodes/slots/imagehandle.h"
#include "types/kivtypes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class FrameSource;
struct TesvaronImage;

namespace tesjpeg {
class JpegDecoder;
}

// Turns camera frames into images of the program's image cache, once per wanted colour format, and hands
// them to the camera blocks. The images of a frame live until the next frame or the end of a
// wait; the centre gives back those that no block took over. Every camera block of a format but
// the last registered one gets a copy, taken while the image is still the frame's.
//
// Threads: awaitNewImage and getImage belong to the image thread (the map needs no lock);
// endWait may come from any thread.
class ImageReception
{
public:
    // Frames of more bytes are not camera frames; a raw 640 x 480 frame is 921600 bytes.
    static constexpr std::uint32_t MaxFrameBytes = 1024u * 1024u;
    static constexpr int PollIntervalMs = 50;

    ImageReception();
    ~ImageReception();
    ImageReception(const ImageReception&) = delete;
    ImageReception& operator=(const ImageReception&) = delete;

    // Handles one frame of the source, or returns without one when the wait is ended or the
    // source is not connected. An end asked for since the last wait ends this one at once, so a
    // stop that comes just before the wait begins is not lost.
    void awaitNewImage(FrameSource& source);
    // Ends the current wait, or the next one when none is pending. Any thread.
    void endWait();

    // For a camera block of that format: a copy of the frame's image while more blocks of the
    // format are registered than have asked, the image itself for the last of them; null
    // without an image, and for a caller beyond the registered ones once the last has it.
    KIVCacheDescriptor getImage(ColorFormat_t::colorFormat_t format);

private:
    bool waitEnded(unsigned generation) const { return m_endGeneration.load() != generation; }
    void pollPause(unsigned generation);
    void releaseUntaken();
    void handleFrame(const TesvaronImage& frame);
    void decodeJpegImage(const TesvaronImage& frame);
    const std::uint8_t* decodeIntoImage(const TesvaronImage& frame, ImageSize_t::imageSize_t size, int width,
                                        int height);
    void copyRawImage(const TesvaronImage& frame);
    void store(ColorFormat_t::colorFormat_t format, ImageSize_t::imageSize_t size, const std::uint8_t* rgb, int width,
               int height, std::uint32_t timestamp);

    std::map<ColorFormat_t::colorFormat_t, ImageHandle> m_images;
    std::unique_ptr<tesjpeg::JpegDecoder> m_decoder;
    std::vector<std::uint8_t> m_pixels; // reused for every JPEG frame

    std::atomic<unsigned> m_endGeneration{0};
    unsigned m_seenGeneration = 0;
    std::mutex m_waitMutex;
    std::condition_variable m_waitChanged;
};
