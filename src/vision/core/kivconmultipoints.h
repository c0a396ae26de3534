#ifndef KIVCONMULTIPOINTS_H
#define KIVCONMULTIPOINTS_H

#include "kivcontainer.h"
#include "types/resulttypes.h"

#include <deque>

// A list of image points in insertion order; the viewer marks the first one.
class KIVConMultiPoints : public KIVContainer
{
public:
    KIVConMultiPoints(KIVImage* image, const KIVString& name);

    void clone(const KIVContainer& other) override;

    void add(const kiv::ImgPoint& point) { _points.push_back(point); }
    const std::deque<kiv::ImgPoint>& points() const { return _points; }

private:
    std::deque<kiv::ImgPoint> _points;
};

#endif
