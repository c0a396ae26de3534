#ifndef KIVIMAGECACHE_H
#define KIVIMAGECACHE_H

#include "kivcachedescriptor.h"
#include "kivimagebuffer.h"

#include <array>
#include <memory>
#include <mutex>

class KIVImage;

// Owns every image of the camera pipeline, one pool per camera image size, and lends them out
// by descriptor, so that images are made once and reused. Every operation runs under one lock:
// the image thread and the GUI thread share the cache. Descriptors that name no pool or an
// index outside it are refused rather than followed.
class KIVImageCache
{
public:
    static constexpr int initialImagesPerSize = 10;

    KIVImageCache();
    ~KIVImageCache();
    KIVImageCache(const KIVImageCache&) = delete;
    KIVImageCache& operator=(const KIVImageCache&) = delete;

    // Lends an image of that size; a null descriptor for a code without a pool.
    KIVCacheDescriptor aquireImage(ImageSize_t::imageSize_t code);
    // Gives the image back: it is reset, its entry freed and d made null. A null or broken d is
    // left alone; false then.
    bool releaseImage(KIVCacheDescriptor& d);
    // Lends a new image holding a full copy (pixels, header, containers) of d's image; null for
    // a null or broken d.
    KIVCacheDescriptor getImageCopy(const KIVCacheDescriptor& d);
    // The image of d; null for a null or broken d. The pointer stays valid while the cache
    // lives; what the image holds belongs to the holder of d.
    KIVImage* at(const KIVCacheDescriptor& d);

    // The number of images in the pool of that size; 0 for a code without a pool.
    unsigned poolSize(ImageSize_t::imageSize_t code);
    // The number of images lent out, over every pool.
    unsigned usedCount();

private:
    KIVImageBuffer* pool(ImageSize_t::imageSize_t code) const;

    std::mutex _mutex;
    std::array<std::unique_ptr<KIVImageBuffer>, 3> _pools;
};

#endif
