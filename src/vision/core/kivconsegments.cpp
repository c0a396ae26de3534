/*
 * Keeps a segmentation as runs of pixels plus a table of segments, where a run's label is the
 * index of its segment in the table. getLargestSegment() picks a record by class and area, then
 * sums the runs with its label to find the centre; getSegmentFromXY() and segmentedImage() work
 * from the runs. Runs, records and segment count must therefore be in place before the largest
 * segment is requested.
 */
#include "kivconsegments.h"

#include "kivimage.h"

#include <algorithm>
#include <cstring>

KIVConSegments::KIVConSegments(KIVImage* image, const KIVString& name)
    : KIVContainer(image, Segments, name), _segments(maxSegments)
{}

// Segment records and class colours stay; with a count of 0, getLargestSegment() no longer looks
// at the old records.
void KIVConSegments::reset()
{
    _runs = {};
    _segmentCount = 0;
    _classCount = 0;
    _largest = -1;
}

void KIVConSegments::clone(const KIVContainer& other)
{
    const auto* source = dynamic_cast<const KIVConSegments*>(&other);
    if (!source || source == this)
        return;
    _segments = source->_segments;
    _segmentCount = source->_segmentCount;
    _runs = source->_runs;
    _largest = source->_largest;
    _classCount = source->_classCount;
    _classColors = source->_classColors;
}

void KIVConSegments::setRuns(const kiv::rlCell* runs, unsigned count)
{
    _runs.assign(runs, runs + count);
}

void KIVConSegments::setSegmentCount(unsigned count)
{
    // The table is created with maxSegments entries, so a larger count would let the loops index
    // past its end.
    _segmentCount = std::min(count, maxSegments);
}

int KIVConSegments::getLargestSegment(int cls, kiv::rlSegment* out, unsigned minArea)
{
    _largest = -1;
    if (_segmentCount == 0 || cls < 0)
        return -1;
    std::uint32_t bestArea = 0;
    int best = -1;
    for (unsigned i = 0; i < _segmentCount; ++i) {
        // The strict comparison gives ties to the lower index and never picks a segment of area 0.
        if (_segments[i].cls == cls && _segments[i].area > bestArea) {
            bestArea = _segments[i].area;
            best = int(i);
        }
    }
    _largest = best;
    if (bestArea < minArea) {
        _largest = -1;
        return -1;
    }
    // Still needed when minArea is 0: without a match, 0 < 0 is false above.
    if (best == -1)
        return -1;
    // Must precede the copy, so that the caller receives the computed centre.
    calculateCenterOfMass(unsigned(best));
    if (out)
        *out = _segments[unsigned(best)];
    return best;
}

void KIVConSegments::calculateCenterOfMass(unsigned segment)
{
    if (segment >= _segmentCount || _segments[segment].area == 0)
        return;
    std::uint64_t rowSum = 0;
    std::uint64_t columnSum = 0;
    for (const kiv::rlCell& run : _runs) {
        if (run.label != int(segment))
            continue;
        const std::uint64_t length = run.length;
        rowSum += length * run.y;
        // Sum of the columns x to x + length - 1: x = 10 and length = 4 give 40 + 6 = 46, which is
        // 10 + 11 + 12 + 13.
        columnSum += length * run.x + length * (length - 1) / 2;
    }
    kiv::rlSegment& record = _segments[segment];
    record.cy = std::uint16_t(rowSum / record.area);
    record.cx = std::uint16_t(columnSum / record.area);
}

int KIVConSegments::getSegmentFromXY(unsigned x, unsigned y) const
{
    // Runs are in raster order: find the first run of the row, then walk along it.
    auto run = std::lower_bound(_runs.begin(), _runs.end(), y,
                                [](const kiv::rlCell& cell, unsigned row) { return cell.y < row; });
    for (; run != _runs.end() && run->y == y; ++run)
        if (x >= run->x && x < unsigned(run->x) + run->length)
            return run->label;
    return -1;
}

void KIVConSegments::segmentedImage(unsigned char* target, bool withImage, int segment, bool onlySegment) const
{
    const KIVImage* attached = image();
    if (!attached || !target)
        return;
    const int width = attached->width();
    const int height = attached->height();
    const std::size_t pixels = std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0));
    if (withImage && attached->data())
        std::memcpy(target, attached->data(), pixels * std::size_t(std::clamp(attached->channels(), 0, 3)));
    else
        std::memset(target, 255, pixels * 3);

    // Any other segment number selects all segments, or with onlySegment leaves just the
    // background.
    const bool oneSegment = segment >= 0 && unsigned(segment) < maxSegments;
    if (!oneSegment && onlySegment)
        return;
    for (const kiv::rlCell& run : _runs)
        if (run.label >= 0 && (!oneSegment || run.label == segment))
            paintRun(target, width, height, run);
}

void KIVConSegments::paintRun(unsigned char* target, int width, int height, const kiv::rlCell& run) const
{
    // A run that leaves the image is skipped whole, not clipped.
    if (run.y >= height || run.x + run.length > width || run.cls >= maxClasses)
        return;
    const kiv::Color& color = _classColors[run.cls];
    unsigned char* pixel = target + (std::size_t(run.x) + std::size_t(run.y) * std::size_t(width)) * 3;
    for (unsigned i = 0; i < run.length; ++i, pixel += 3) {
        pixel[0] = color.red;
        pixel[1] = color.green;
        pixel[2] = color.blue;
    }
}
