/*
 * Keeps a list of points; clone() replaces it only when the other container also holds points.
 */
#include "kivconmultipoints.h"

KIVConMultiPoints::KIVConMultiPoints(KIVImage* image, const KIVString& name) : KIVContainer(image, MultiPoints, name) {}

void KIVConMultiPoints::clone(const KIVContainer& other)
{
    if (const auto* points = dynamic_cast<const KIVConMultiPoints*>(&other))
        _points = points->_points;
}
