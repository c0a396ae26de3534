#ifndef KIVIMAGEBUFFER_H
#define KIVIMAGEBUFFER_H

#include "kivbufferitem.h"
#include "types/kivtypes.h"

#include <optional>
#include <vector>

class KIVImage;

// The pool of images of one size. It grows by one image whenever every image is lent out and
// never shrinks. It has no lock: the image cache serialises every call.
class KIVImageBuffer
{
public:
    // count free images of the code's size, 3 channels, RGB.
    KIVImageBuffer(ImageSize_t::imageSize_t code, int count);
    ~KIVImageBuffer();
    KIVImageBuffer(const KIVImageBuffer&) = delete;
    KIVImageBuffer& operator=(const KIVImageBuffer&) = delete;

    unsigned size() const { return unsigned(_buffer.size()); }
    ImageSize_t::imageSize_t sizeCode() const { return _code; }
    // The number of images lent out.
    unsigned usedCount() const;

    // Lends the first free image, or a new one appended when none is free; its index.
    unsigned aquireImage();
    // Resets the image (timestamp 0, no containers, pixels kept) and frees its entry.
    // False for an index outside the pool.
    bool releaseImage(unsigned idx);
    // Null for an index outside the pool.
    KIVImage* at(unsigned idx) const;
    // Lends an image as aquireImage does and makes it a full copy of the image at idx; the
    // copy's index, or nothing for an index outside the pool.
    std::optional<unsigned> getImageCopy(unsigned idx);

private:
    ImageSize_t::imageSize_t _code;
    std::vector<KIVBufferItem> _buffer;
};

#endif
