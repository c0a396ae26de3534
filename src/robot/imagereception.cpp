#include "imagereception.h"

#include "cameracenter.h"
#include "colorconversion.h"
#include "core/tesview.h"
#include "framesource.h"
#include "jpegdecoder.h"
#include "kivimage.h"
#include "kivimagecache.h"
#include "tesvaronimage.h"

#include <chrono>
#include <cstring>

namespace {

// The largest camera image; the decoder refuses anything beyond it before decoding.
constexpr int MaxWidth = 640;
constexpr int MaxHeight = 480;

} // namespace

ImageReception::ImageReception() : m_decoder(std::make_unique<tesjpeg::JpegDecoder>(MaxWidth, MaxHeight))
{
    m_pixels.reserve(std::size_t(MaxWidth) * MaxHeight * 3);
}

ImageReception::~ImageReception()
{
    releaseUntaken();
}

void ImageReception::awaitNewImage(FrameSource& source)
{
    const unsigned generation = m_seenGeneration;
    while (!waitEnded(generation) && source.isConnected()) {
        const TesvaronImage* frame = source.lockImage();
        if (!frame) {
            pollPause(generation);
            continue;
        }
        TesView::imageSize.store(frame->dataSize, std::memory_order_relaxed);
        releaseUntaken();
        const bool known = frame->type == TesvaronImage::Jpeg || frame->type == TesvaronImage::RawRgb;
        if (known)
            handleFrame(*frame);
        source.unlockImage();
        if (known)
            return;
    }
    m_seenGeneration = m_endGeneration.load();
    releaseUntaken();
}

void ImageReception::endWait()
{
    {
        std::lock_guard lock(m_waitMutex);
        m_endGeneration.fetch_add(1);
    }
    m_waitChanged.notify_all();
}

// Waits for the next poll, or less when the wait is ended meanwhile.
void ImageReception::pollPause(unsigned generation)
{
    std::unique_lock lock(m_waitMutex);
    m_waitChanged.wait_for(lock, std::chrono::milliseconds(PollIntervalMs),
                           [this, generation] { return waitEnded(generation); });
}

KIVCacheDescriptor ImageReception::getImage(ColorFormat_t::colorFormat_t format)
{
    auto it = m_images.find(format);
    if (it == m_images.end())
        return {};
    const int registered = TesView::cameraCenter ? TesView::cameraCenter->registrations(format) : 1;
    return it->second.take(registered);
}

void ImageReception::releaseUntaken()
{
    m_images.clear();
}

void ImageReception::handleFrame(const TesvaronImage& frame)
{
    if (!frame.data || frame.dataSize > MaxFrameBytes || !TesView::imageCache)
        return;
    if (frame.type == TesvaronImage::Jpeg)
        decodeJpegImage(frame);
    else
        copyRawImage(frame);
}

// Only the camera's own sizes have a pool: the header is read first, and any other size gives no
// image rather than an image of the wrong size.
void ImageReception::decodeJpegImage(const TesvaronImage& frame)
{
    int width = 0;
    int height = 0;
    if (!m_decoder->readHeader(frame.data, frame.dataSize, &width, &height))
        return;
    const ImageSize_t::imageSize_t size = kiv::getImageSize(width, height);
    if (size == ImageSize_t::SizeNone)
        return;
    const QList<ColorFormat_t::colorFormat_t> formats =
        TesView::cameraCenter ? TesView::cameraCenter->getColorFormats() : QList<ColorFormat_t::colorFormat_t>();
    // An RGB image, when one is wanted, is the decoder's own target and the source of the other
    // formats: copying the picture out of a buffer cost 0.08 ms of every 640 x 480 frame.
    if (formats.contains(ColorFormat_t::RGB)) {
        if (const std::uint8_t* rgb = decodeIntoImage(frame, size, width, height)) {
            for (ColorFormat_t::colorFormat_t format : formats)
                if (format != ColorFormat_t::RGB)
                    store(format, size, rgb, width, height, frame.timestamp);
            return;
        }
    }
    if (!m_decoder->decode(frame.data, frame.dataSize, m_pixels, &width, &height)
        || kiv::getImageSize(width, height) != size)
        return;
    for (ColorFormat_t::colorFormat_t format : formats)
        store(format, size, m_pixels.data(), width, height, frame.timestamp);
}

// The pixels of the frame's new RGB image, or null when no image of the frame's size is free or
// the stream is damaged; then the image goes back.
const std::uint8_t* ImageReception::decodeIntoImage(const TesvaronImage& frame, ImageSize_t::imageSize_t size,
                                                    int width, int height)
{
    KIVCacheDescriptor d = TesView::imageCache->aquireImage(size);
    KIVImage* image = TesView::imageCache->at(d);
    if (!image)
        return nullptr;
    int decodedWidth = 0;
    int decodedHeight = 0;
    if (image->width() != width || image->height() != height || image->channels() != 3
        || !m_decoder->decode(frame.data, frame.dataSize, image->data(), std::size_t(image->dataStep()) * height,
                              &decodedWidth, &decodedHeight)) {
        TesView::imageCache->releaseImage(d);
        return nullptr;
    }
    image->setColorFormat(ColorFormat_t::RGB);
    image->setTimestamp(frame.timestamp);
    m_images[ColorFormat_t::RGB].hold(d);
    return image->data();
}

void ImageReception::copyRawImage(const TesvaronImage& frame)
{
    ImageSize_t::imageSize_t size = ImageSize_t::SizeNone;
    if (frame.width == 640 && frame.height == 480)
        size = ImageSize_t::Size640x480;
    else if (frame.width == 320 && frame.height == 240)
        size = ImageSize_t::Size320x240;
    if (size == ImageSize_t::SizeNone || frame.dataSize != std::uint32_t(frame.width * frame.height * 3))
        return;
    store(ColorFormat_t::RGB, size, frame.data, frame.width, frame.height, frame.timestamp);
}

void ImageReception::store(ColorFormat_t::colorFormat_t format, ImageSize_t::imageSize_t size, const std::uint8_t* rgb,
                           int width, int height, std::uint32_t timestamp)
{
    KIVCacheDescriptor d = TesView::imageCache->aquireImage(size);
    KIVImage* image = TesView::imageCache->at(d);
    if (!image)
        return;
    if (image->width() != width || image->height() != height) {
        TesView::imageCache->releaseImage(d);
        return;
    }
    kiv::convertRgbTo(format, rgb, width * 3, image->data(), image->dataStep(), {width, height});
    image->setColorFormat(format);
    image->setTimestamp(timestamp);
    m_images[format].hold(d);
}
