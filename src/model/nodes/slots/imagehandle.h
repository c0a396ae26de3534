#pragma once

#include "kivcachedescriptor.h"

// The image an image connector holds and how many readers took it. While nobody read it the
// holder owns the image and gives it back to the image cache; the first reader takes the image
// itself and every later reader a copy of its own, so each cache image has exactly one owner.
class ImageHandle
{
public:
    ImageHandle() = default;
    ~ImageHandle();
    ImageHandle(const ImageHandle&) = delete;
    ImageHandle& operator=(const ImageHandle&) = delete;

    // The held image for the first reader, a copy for every later one; null when none is held.
    KIVCacheDescriptor take();
    // Holds the given image; an unread earlier image goes back to the cache.
    void hold(KIVCacheDescriptor image);
    // Drops the held image, giving it back when nobody read it.
    void clear() { hold(KIVCacheDescriptor()); }

    const KIVCacheDescriptor& held() const { return m_image; }
    int readers() const { return m_readers; }

private:
    KIVCacheDescriptor m_image;
    int m_readers = 0;
};
