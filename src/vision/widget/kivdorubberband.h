#ifndef KIVDORUBBERBAND_H
#define KIVDORUBBERBAND_H

#include "kivdrawingobject.h"

#include <QRect>

namespace kiv {
class Segment;
}

struct RegionShape_t
{
    enum regionShape_t { None = 0, Rectangle = 1, Circle = 2 };
};

// The selection band: dragged open as a rectangle or a circle around the press point, moved by
// grabbing it, and turned into a colour class from the pixels it covers.
class KIVDoRubberBand : public KIVDrawingObject
{
public:
    explicit KIVDoRubberBand(KIVWidget* viewer);

    RegionShape_t::regionShape_t shape() const { return _shape; }
    // A band takes its shape once; false for a different shape later.
    bool setShape(RegionShape_t::regionShape_t shape);
    // Adds the pixels of the shown region of the viewer's image to the class; false, and nothing
    // added, when the band is not shown or has no shape.
    bool selectionSegment(kiv::Segment* segment) const;

    QRect shownRect() const { return _shownRect; }
    QRect nextRect() const { return _nextRect; }

    void draw(QPainter& painter) override;
    void remove() override;
    bool collides(const QPoint& p) const override;
    bool outsideClick(const QPoint&) override { return true; }
    bool recalculateGeometry(const QPoint& anchor, const QPoint& point) override;

private:
    RegionShape_t::regionShape_t _shape = RegionShape_t::None;
    QRect _shownRect;
    QRect _nextRect;
};

#endif
