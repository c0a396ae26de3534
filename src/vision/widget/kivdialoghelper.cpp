/*
 * Hands cached images to a viewer in two steps and manages the viewer's markers and selection. A
 * new image first waits in _pending; the update with code 0 moves it to _shown and returns the
 * previous one to the cache. The mutex guards both descriptors during these moves, and each
 * descriptor held here is released by this class.
 */
#include "kivdialoghelper.h"

#include "kivimagecache.h"
#include "kivwidget.h"

KIVDialogHelper::~KIVDialogHelper()
{
    QMutexLocker locker(&_mutex);
    if (_imageCache) {
        _imageCache->releaseImage(_shown);
        _imageCache->releaseImage(_pending);
    }
}

void KIVDialogHelper::replacePending(const KIVCacheDescriptor& image)
{
    {
        QMutexLocker locker(&_mutex);
        // An image that was replaced before it was shown goes straight back, so only the latest
        // one reaches the viewer.
        if (_imageCache)
            _imageCache->releaseImage(_pending);
        _pending = image;
    }
    // Posted after the lock is released, because the update handler takes the same mutex.
    postUpdateEvent(0);
}

void KIVDialogHelper::setImageCopy(KIVCacheDescriptor image)
{
    // Only the copy is held and released here; the passed image remains the caller's to release.
    // Without a cache or an image, a null descriptor replaces the pending one.
    const KIVCacheDescriptor copy =
        _imageCache && !image.isNull() ? _imageCache->getImageCopy(image) : KIVCacheDescriptor();
    replacePending(copy);
}

void KIVDialogHelper::setImage(KIVCacheDescriptor image)
{
    // Takes over the descriptor itself, so the caller must not release it as well.
    replacePending(image);
}

// The viewer gets the new image before the old one goes back, so it never shows an image that
// the cache may lend out again.
void KIVDialogHelper::dh_updateCustomWidget(int code)
{
    if (code != 0)
        return;
    QMutexLocker locker(&_mutex);
    // With nothing pending, the image on display stays.
    if (_pending.isNull() || !_imageCache)
        return;
    if (_viewer) {
        _viewer->setImage(_imageCache->at(_pending));
        _viewer->update();
    }
    _imageCache->releaseImage(_shown);
    _shown = _pending;
    // Leaves _shown as the sole holder; otherwise the same image would be released twice.
    _pending = KIVCacheDescriptor();
}

void KIVDialogHelper::kivWidgetSizeChanged(int percent)
{
    // The lone percent sign is no placeholder, so 50 gives "50 %".
    newImageSize(percent != 0 ? QStringLiteral("%1 %").arg(percent) : QStringLiteral("---"));
}

KIVDrawingObject* KIVDialogHelper::showImageMarker(const QString& name, KIVDrawingObject::Type type)
{
    return _viewer ? _viewer->drawingObject(type, name) : nullptr;
}

void KIVDialogHelper::removeImageMarker(const QString& name, KIVDrawingObject::Type type)
{
    if (_viewer)
        _viewer->removeDrawingObject(_viewer->drawingObject(type, name));
}

void KIVDialogHelper::setSelection(RegionShape_t::regionShape_t shape)
{
    if (!_viewer)
        return;
    // The handle is passed by address, so the viewer can update it. The cast relies on RubberBand
    // requests yielding that type.
    auto* band = static_cast<KIVDoRubberBand*>(_viewer->drawingObject(KIVDrawingObject::RubberBand, &_selectionHandle));
    if (band && band->setShape(shape))
        return;
    _viewer->removeDrawingObject(_selectionHandle);
    // Reset to -1, the value for no selection, so that the next request does not name the removed
    // object.
    _selectionHandle = -1;
    band = static_cast<KIVDoRubberBand*>(_viewer->drawingObject(KIVDrawingObject::RubberBand, &_selectionHandle));
    if (band)
        band->setShape(shape);
}

void KIVDialogHelper::enableSelection(bool on)
{
    if (_viewer && _selectionHandle != -1)
        _viewer->enableDrawingObject(KIVDrawingObject::RubberBand, _selectionHandle, on);
}

void KIVDialogHelper::removeSelection()
{
    if (!_viewer || _selectionHandle == -1)
        return;
    _viewer->removeDrawingObject(_selectionHandle);
    _selectionHandle = -1;
}

KIVCacheDescriptor KIVDialogHelper::shownImage()
{
    QMutexLocker locker(&_mutex);
    // Returns the descriptor without handing over the image: a later update may release it.
    return _shown;
}

KIVCacheDescriptor KIVDialogHelper::pendingImage()
{
    QMutexLocker locker(&_mutex);
    return _pending;
}
