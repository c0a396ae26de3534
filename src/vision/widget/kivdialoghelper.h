#ifndef KIVDIALOGHELPER_H
#define KIVDIALOGHELPER_H

#include "kivcachedescriptor.h"
#include "kivdorubberband.h"

#include <QMutex>
#include <QString>

class KIVImageCache;
class KIVWidget;

// The image side of an image block's dialog: carries images from the image thread to the
// dialog's viewer and gives them back to the image cache when they are done with. It holds at
// most two cache images, the one shown and the newest one pending.
//
// The block calls setImageCopy or setImage in the image thread with its node mutex held, and
// the dialog tells the block it is going (StateNode::notifyDialogRemoval) under that same mutex
// before this part of it is destroyed, so the image thread never reaches a dialog that is gone.
class KIVDialogHelper
{
public:
    KIVDialogHelper() = default;
    virtual ~KIVDialogHelper();
    KIVDialogHelper(const KIVDialogHelper&) = delete;
    KIVDialogHelper& operator=(const KIVDialogHelper&) = delete;

    static void setImageCache(KIVImageCache* cache) { _imageCache = cache; }

    // The viewer that shows the images; not owned.
    void setViewer(KIVWidget* viewer) { _viewer = viewer; }
    KIVWidget* viewer() const { return _viewer; }

    // Image thread: a copy of the image becomes the pending one; the caller keeps its image.
    void setImageCopy(KIVCacheDescriptor image);
    // Image thread: the image itself becomes the pending one; the caller gives it up.
    void setImage(KIVCacheDescriptor image);

    // GUI thread: with code 0 the pending image goes to the viewer and the shown one back.
    virtual void dh_updateCustomWidget(int code);
    // The zoom as the dialog shows it: "125 %", or "---" without an image.
    void kivWidgetSizeChanged(int percent);

    KIVDrawingObject* showImageMarker(const QString& name, KIVDrawingObject::Type type);
    void removeImageMarker(const QString& name, KIVDrawingObject::Type type);
    void setSelection(RegionShape_t::regionShape_t shape);
    void enableSelection(bool on);
    void removeSelection();
    int selectionHandle() const { return _selectionHandle; }

    KIVCacheDescriptor shownImage();
    KIVCacheDescriptor pendingImage();

protected:
    virtual void postUpdateEvent(int) {}
    virtual void customUpdate(int) {}
    virtual void newImageSize(const QString&) {}

private:
    void replacePending(const KIVCacheDescriptor& image);

    static inline KIVImageCache* _imageCache = nullptr;

    KIVWidget* _viewer = nullptr;
    KIVCacheDescriptor _shown;
    KIVCacheDescriptor _pending;
    QMutex _mutex;
    int _selectionHandle = -1;
};

#endif
