/*
 * Implements the selection band and the sums over the pixels it covers. recalculateGeometry only
 * prepares the next rectangle; draw makes it the shown one, and grabbing and pixel collection work
 * on that shown rectangle. So a new geometry counts only after the viewer has painted a frame. The
 * helpers clip the region to the image before they read a pixel.
 */
#include "kivdorubberband.h"

#include "kivimage.h"
#include "kivwidget.h"
#include "segment.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Adds the pixels of one row from column left to right (inclusive) to the sums and value sets.
struct Collector
{
    const KIVImage& image;
    kiv::Segment& segment;
    // 32 bits hold the sum of about 16.8 million pixels at the top value 255.
    std::uint32_t sums[3] = {0, 0, 0};
    std::uint32_t count = 0;

    void addRow(int y, int left, int right)
    {
        // Rows are packed at three bytes per pixel without padding. Nothing is checked here, so
        // callers must clip the row and both columns first.
        const unsigned char* row = image.data() + std::size_t(y) * std::size_t(image.width()) * 3;
        for (int x = left; x <= right; ++x) {
            for (unsigned c = 0; c < 3; ++c) {
                const unsigned char v = row[x * 3 + int(c)];
                segment.colorIndex(c).set(v, true);
                sums[c] += v;
            }
            ++count;
        }
    }
    void setMean() const
    {
        // A region without pixels gets white, which also avoids dividing by zero.
        if (count == 0) {
            segment.setMeanColor(kiv::Color(255, 255, 255));
            return;
        }
        segment.setMeanColor(kiv::Color(static_cast<unsigned char>(sums[0] / count),
                                        static_cast<unsigned char>(sums[1] / count),
                                        static_cast<unsigned char>(sums[2] / count)));
    }
};

void addRect(const KIVImage& image, const QRect& shown, kiv::Segment& segment)
{
    Collector collect{image, segment};
    const QRect region = shown.intersected(QRect(0, 0, image.width(), image.height()));
    if (!region.isEmpty()) {
        for (int y = region.top(); y <= region.bottom(); ++y)
            collect.addRow(y, region.left(), region.right());
    }
    collect.setMean();
}

// A row whose run lies wholly beside the image adds nothing: only runs that reach into the image
// are clamped to its columns.
void addCircle(const KIVImage& image, const QRect& shown, kiv::Segment& segment)
{
    Collector collect{image, segment};
    // The band's rectangle is 2r wide, so half its width gives back the radius. With left and top
    // 15 and width 10, r is 5 and the centre is (20, 20).
    const int r = shown.width() / 2;
    const int cx = shown.left() + r;
    const int cy = shown.top() + r;
    const QRect rows = shown.intersected(QRect(0, 0, image.width(), image.height()));
    for (int y = rows.top(); !rows.isEmpty() && y <= rows.bottom(); ++y) {
        const int dy = cy - y;
        if (dy == r || dy == -r)
            continue;
        // Half the chord at this row: with r = 5 and centre column 20, dy = 4 gives 3, so the run
        // goes from column 17 to 23.
        const int xl = cx - int(std::sqrt(double(r) * r - double(dy) * dy));
        const int xr = 2 * cx - xl;
        if (xr < 0 || xl > image.width() - 1)
            continue;
        collect.addRow(y, std::max(xl, 0), std::min(xr, image.width() - 1));
    }
    collect.setMean();
}

} // namespace

KIVDoRubberBand::KIVDoRubberBand(KIVWidget* viewer) : KIVDrawingObject(viewer, RubberBand)
{
    _startable = true;
    _canRestart = true;
}

bool KIVDoRubberBand::setShape(RegionShape_t::regionShape_t shape)
{
    if (shape == _shape)
        return true;
    if (_shape != RegionShape_t::None)
        return false;
    _shape = shape;
    return true;
}

bool KIVDoRubberBand::selectionSegment(kiv::Segment* segment) const
{
    if (!segment || !isShown() || _shape == RegionShape_t::None)
        return false;
    viewer()->lockImage();
    if (const KIVImage* image = viewer()->image()) {
        // Without an image this part is skipped and the segment stays as it was, yet the result is
        // still true.
        segment->setColorFormat(image->colorFormat());
        if (_shape == RegionShape_t::Rectangle)
            addRect(*image, _shownRect, *segment);
        else
            addCircle(*image, _shownRect, *segment);
    }
    viewer()->unlockImage();
    return true;
}

// Drawn in two strokes, light under dark dots, so the outline shows on any picture without
// inverting what lies beneath it.
void KIVDoRubberBand::draw(QPainter& painter)
{
    // An empty band, as right after the press, keeps its earlier shown state.
    if (_nextRect.width() < 1 || _nextRect.height() < 1)
        return;
    setShown(true);
    _shownRect = _nextRect;
    const QPen old = painter.pen();
    const QBrush oldBrush = painter.brush();
    painter.setBrush(Qt::NoBrush);
    // Pen width 0 is cosmetic in Qt: the outline stays one pixel wide however much the image is
    // scaled.
    for (const QPen& pen : {QPen(Qt::white, 0, Qt::SolidLine), QPen(Qt::black, 0, Qt::DotLine)}) {
        painter.setPen(pen);
        if (_shape == RegionShape_t::Rectangle)
            painter.drawRect(QRectF(_shownRect));
        else if (_shape == RegionShape_t::Circle)
            painter.drawEllipse(QRectF(_shownRect));
    }
    painter.setPen(old);
    painter.setBrush(oldBrush);
}

void KIVDoRubberBand::remove()
{
    KIVDrawingObject::remove();
    // With an empty rectangle collides fails everywhere, so a removed band cannot be grabbed.
    _shownRect = QRect();
}

bool KIVDoRubberBand::collides(const QPoint& p) const
{
    return _shownRect.contains(p);
}

bool KIVDoRubberBand::recalculateGeometry(const QPoint& a, const QPoint& p)
{
    setErased(false);
    if (dragMode()) {
        // Moves by the step since the last call, so the caller must advance the anchor each time.
        // Anchors 10 and 12 with points 12 and 15 move the band by 2 and 3.
        _nextRect.translate(p.x() - a.x(), p.y() - a.y());
    } else if (_shape == RegionShape_t::Rectangle) {
        _nextRect =
            QRect(std::min(a.x(), p.x()), std::min(a.y(), p.y()), std::abs(p.x() - a.x()), std::abs(p.y() - a.y()));
    } else {
        // The press point is the centre and the distance to the mouse the radius: an offset of (3,
        // 4) gives 5 and a square of side 10.
        const int d = int(std::hypot(double(p.x() - a.x()), double(p.y() - a.y())));
        _nextRect = QRect(a.x() - d, a.y() - d, 2 * d, 2 * d);
    }
    // Compared with the painted rectangle, so it stays true until draw has caught up.
    return _nextRect != _shownRect;
}
