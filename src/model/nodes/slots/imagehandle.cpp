#include "imagehandle.h"

#include "core/tesview.h"
#include "kivimagecache.h"

ImageHandle::~ImageHandle()
{
    clear();
}

KIVCacheDescriptor ImageHandle::take()
{
    if (m_image.isNull())
        return m_image;
    if (++m_readers == 1)
        return m_image;
    return TesView::imageCache ? TesView::imageCache->getImageCopy(m_image) : KIVCacheDescriptor();
}

void ImageHandle::hold(KIVCacheDescriptor image)
{
    if (m_readers == 0 && !m_image.isNull() && TesView::imageCache)
        TesView::imageCache->releaseImage(m_image);
    m_readers = 0;
    m_image = image;
}
