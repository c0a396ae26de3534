#pragma once

#include "kivcachedescriptor.h"

// One image and the readers that share it. The holder owns the image until its last expected
// reader takes it over; every reader before that gets a copy of its own, taken while the image
// is still the holder's. Handing the image itself to the first reader would not do: that reader
// may give it back to the cache before a later one reads, and the cache may by then have lent it
// out again, so the later reader would copy someone else's picture.
class ImageHandle
{
public:
    ImageHandle() = default;
    ~ImageHandle();
    ImageHandle(const ImageHandle&) = delete;
    ImageHandle& operator=(const ImageHandle&) = delete;

    // For a reader that expects `expectedReaders` readers in all (itself included): a copy while
    // more are expected, the held image itself for the last one. Null when nothing is held, or
    // when the image already went to its last reader (one more reader than expected gets no
    // image rather than one it cannot own).
    KIVCacheDescriptor take(int expectedReaders = 1);
    // Holds the given image; an earlier image that no reader took over goes back to the cache.
    void hold(KIVCacheDescriptor image);
    // Drops the held image, giving it back when no reader took it over.
    void clear() { hold(KIVCacheDescriptor()); }

    // The image while it is still the holder's; null once a reader took it over.
    KIVCacheDescriptor held() const { return m_given ? KIVCacheDescriptor() : m_image; }
    int readers() const { return m_readers; }

private:
    KIVCacheDescriptor m_image;
    int m_readers = 0;
    bool m_given = false;
};
