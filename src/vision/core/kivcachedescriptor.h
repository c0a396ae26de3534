#ifndef KIVCACHEDESCRIPTOR_H
#define KIVCACHEDESCRIPTOR_H

#include "types/kivtypes.h"

#include <cstdint>

// The handle of one image in the image cache: the size code of its pool and its index there.
// Size code 4 (SizeNone) means no image.
class KIVCacheDescriptor
{
public:
    KIVCacheDescriptor() = default;
    KIVCacheDescriptor(ImageSize_t::imageSize_t cache, unsigned index) : _cache(cache), _index(index) {}

    // Null with index 0.
    void reset()
    {
        _cache = ImageSize_t::SizeNone;
        _index = 0;
    }
    // Null; the index stays.
    void setNull() { _cache = ImageSize_t::SizeNone; }
    bool isNull() const { return _cache == ImageSize_t::SizeNone; }

    ImageSize_t::imageSize_t cache() const { return ImageSize_t::imageSize_t(_cache); }
    void setCache(ImageSize_t::imageSize_t cache) { _cache = cache; }
    unsigned index() const { return _index; }
    void setIndex(unsigned index) { _index = index; }

    bool operator==(const KIVCacheDescriptor&) const = default;

private:
    std::int32_t _cache = ImageSize_t::SizeNone;
    std::uint32_t _index = 0;
};

#endif
