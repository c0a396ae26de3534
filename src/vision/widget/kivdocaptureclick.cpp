/*
 * Keeps the latest point it is given and emits it on mouse release.
 */
#include "kivdocaptureclick.h"

bool KIVDoCaptureClick::recalculateGeometry(const QPoint&, const QPoint& point)
{
    _click = point;
    return false;
}

bool KIVDoCaptureClick::mouseRelease()
{
    emit imageClicked(unsigned(_click.x()), unsigned(_click.y()));
    return true;
}
