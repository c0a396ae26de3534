/*
 * Lends images by their index in a vector that only grows, so an index keeps naming the same image
 * for the life of the pool. The entries hold plain pointers, and the destructor deletes the
 * images, lent out or not.
 */
#include "kivimagebuffer.h"

#include "kivimage.h"

#include <algorithm>
#include <memory>

KIVImageBuffer::KIVImageBuffer(ImageSize_t::imageSize_t code, int count) : _code(code)
{
    // A negative count is clamped because the cast would turn it into a huge size; the loop then
    // makes no images.
    _buffer.reserve(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        _buffer.emplace_back(KIVImage::create(code).release(), false);
}

KIVImageBuffer::~KIVImageBuffer()
{
    for (KIVBufferItem& item : _buffer)
        delete item.image;
}

unsigned KIVImageBuffer::aquireImage()
{
    for (std::size_t i = 0; i < _buffer.size(); ++i) {
        if (!_buffer[i].used) {
            _buffer[i].used = true;
            return unsigned(i);
        }
    }
    // The unique_ptr keeps ownership until the entry is stored, so the image is freed if growing
    // the vector throws.
    std::unique_ptr<KIVImage> image = KIVImage::create(_code);
    _buffer.emplace_back(image.get(), true);
    image.release();
    return unsigned(_buffer.size() - 1);
}

bool KIVImageBuffer::releaseImage(unsigned idx)
{
    if (idx >= _buffer.size())
        return false;
    _buffer[idx].image->reset();
    _buffer[idx].used = false;
    return true;
}

KIVImage* KIVImageBuffer::at(unsigned idx) const
{
    return idx < _buffer.size() ? _buffer[idx].image : nullptr;
}

std::optional<unsigned> KIVImageBuffer::getImageCopy(unsigned idx)
{
    if (idx >= _buffer.size())
        return std::nullopt;
    // Lending may reallocate the vector, so both entries are looked up by index only afterwards.
    const unsigned copy = aquireImage();
    _buffer[copy].image->clone(*_buffer[idx].image);
    return copy;
}

unsigned KIVImageBuffer::usedCount() const
{
    return unsigned(std::count_if(_buffer.begin(), _buffer.end(), [](const KIVBufferItem& item) { return item.used; }));
}
