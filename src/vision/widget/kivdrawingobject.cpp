/*
 * Creates drawing objects by type and holds their common shown, enabled and erased state changes.
 */
#include "kivdrawingobject.h"

#include "kivdocaptureclick.h"
#include "kivdocross.h"
#include "kivdopolygon.h"
#include "kivdorubberband.h"

KIVDrawingObject* KIVDrawingObject::create(KIVWidget* viewer, Type type)
{
    switch (type) {
    case RubberBand:
        return new KIVDoRubberBand(viewer);
    case Cross:
        return new KIVDoCross(viewer);
    case Polygon:
        return new KIVDoPolygon(viewer);
    case CaptureClick:
        return new KIVDoCaptureClick(viewer);
    }
    return nullptr;
}

void KIVDrawingObject::remove()
{
    _shown = false;
    _erased = true;
}

void KIVDrawingObject::enable(bool on)
{
    // Disabling leaves the erased flag alone; the viewer calls remove as well for an object that
    // is shown.
    _enabled = on;
    if (on)
        _erased = false;
}
