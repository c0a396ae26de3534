/*
 * Lends images by descriptor, which pairs a size code with an index in that size's pool. Each
 * public operation takes the mutex, finds the pool and lets it do the work. The lock covers only
 * the call itself, not later use of an image through the pointer that at returns.
 */
#include "kivimagecache.h"

KIVImageCache::KIVImageCache()
{
    for (std::size_t code = 0; code < _pools.size(); ++code)
        _pools[code] = std::make_unique<KIVImageBuffer>(ImageSize_t::imageSize_t(code), initialImagesPerSize);
}

KIVImageCache::~KIVImageCache() = default;

// Takes no lock: callers already hold the mutex, which is not recursive, so locking again here
// would break them.
KIVImageBuffer* KIVImageCache::pool(ImageSize_t::imageSize_t code) const
{
    // The unsigned cast makes a negative code a huge index, so one comparison rejects both ends: 0
    // to 2 find a pool, -1 and 3 give null.
    const auto index = std::size_t(code);
    return index < _pools.size() ? _pools[index].get() : nullptr;
}

KIVCacheDescriptor KIVImageCache::aquireImage(ImageSize_t::imageSize_t code)
{
    std::lock_guard lock(_mutex);
    KIVImageBuffer* images = pool(code);
    return images ? KIVCacheDescriptor(code, images->aquireImage()) : KIVCacheDescriptor();
}

bool KIVImageCache::releaseImage(KIVCacheDescriptor& d)
{
    std::lock_guard lock(_mutex);
    KIVImageBuffer* images = pool(d.cache());
    if (!images || !images->releaseImage(d.index()))
        return false;
    // Cleared only once the pool has accepted the index, so that the holder cannot release the
    // same entry again through d.
    d.setNull();
    return true;
}

KIVCacheDescriptor KIVImageCache::getImageCopy(const KIVCacheDescriptor& d)
{
    std::lock_guard lock(_mutex);
    KIVImageBuffer* images = pool(d.cache());
    if (!images)
        return {};
    const std::optional<unsigned> copy = images->getImageCopy(d.index());
    return copy ? KIVCacheDescriptor(d.cache(), *copy) : KIVCacheDescriptor();
}

KIVImage* KIVImageCache::at(const KIVCacheDescriptor& d)
{
    std::lock_guard lock(_mutex);
    KIVImageBuffer* images = pool(d.cache());
    return images ? images->at(d.index()) : nullptr;
}

unsigned KIVImageCache::poolSize(ImageSize_t::imageSize_t code)
{
    std::lock_guard lock(_mutex);
    KIVImageBuffer* images = pool(code);
    return images ? images->size() : 0;
}

unsigned KIVImageCache::usedCount()
{
    std::lock_guard lock(_mutex);
    unsigned used = 0;
    for (const auto& images : _pools)
        used += images->usedCount();
    return used;
}
