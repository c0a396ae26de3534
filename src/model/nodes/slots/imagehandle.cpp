/*
 * Counts the readers of one held image, copying it for the early ones and giving it up to the
 * last.
 */
#include "imagehandle.h"

#include "core/tesview.h"
#include "kivimagecache.h"

ImageHandle::~ImageHandle()
{
    clear();
}

KIVCacheDescriptor ImageHandle::take(int expectedReaders)
{
    if (m_image.isNull() || m_given)
        return {};
    if (++m_readers >= expectedReaders) {
        m_given = true;
        return m_image;
    }
    return TesView::imageCache ? TesView::imageCache->getImageCopy(m_image) : KIVCacheDescriptor();
}

void ImageHandle::hold(KIVCacheDescriptor image)
{
    // Releases only an image still owned here; one already given away belongs to its reader.
    if (!m_given && !m_image.isNull() && TesView::imageCache)
        TesView::imageCache->releaseImage(m_image);
    m_readers = 0;
    m_given = false;
    m_image = image;
}
