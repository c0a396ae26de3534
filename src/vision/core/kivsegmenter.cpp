#include "kivsegmenter.h"

#include "kivimage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

bool KIVSegmenter::setColorSegments(const std::list<kiv::Segment>& classes)
{
    resetColorSegments();
    _classCount = unsigned(std::min<std::size_t>(classes.size(), KIVConSegments::maxClasses));
    unsigned i = 0;
    for (auto cls = classes.begin(); i < _classCount; ++cls, ++i) {
        for (unsigned c = 0; c < 3; ++c) {
            const bool acceptsAll = !cls->channelUsed(c);
            for (unsigned v = 0; v < 256; ++v)
                if (acceptsAll || cls->colorIndex(c).at(std::uint8_t(v)))
                    _masks[c][v] |= 1u << i;
        }
        _colors[i] = cls->meanColor();
    }
    return classes.size() <= KIVConSegments::maxClasses;
}

void KIVSegmenter::resetColorSegments()
{
    _classCount = 0;
    _masks = {};
    _colors = {};
}

void KIVSegmenter::setupSegmentation(int width, int height)
{
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _runs.assign(std::size_t(_width) * std::size_t(_height), kiv::rlCell());
    _rowClasses.assign(std::size_t(_width), noClass);
}

void KIVSegmenter::doSegmentation(KIVImage* image)
{
    if (!image)
        return;
    if (image->width() != _width || image->height() != _height)
        setupSegmentation(image->width(), image->height());
    auto* container = static_cast<KIVConSegments*>(image->containerGetCreate(KIVContainer::Segments, {}));
    container->setName("segmenter");
    // Run columns and rows are 16-bit: larger images get no runs.
    constexpr int maxSide = std::numeric_limits<std::uint16_t>::max();
    if (_classCount == 0 || !image->data() || _width > maxSide || _height > maxSide) {
        container->reset();
        return;
    }
    container->setClassCount(_classCount);
    container->setClassColors(_colors);
    findRuns(image->data());
    container->setRuns(_runs.data(), _runCount);
    labelRuns(*container);
}

// Joins the run to every run of the same class in the row above that shares a column with it,
// then stores it. above walks along the row above (which ends at aboveEnd) as the row's runs go
// right; it stays on the last run that may still reach the next run of this row.
[[gnu::always_inline]] inline void KIVSegmenter::storeRun(kiv::rlCell run, unsigned& above, unsigned aboveEnd)
{
    const int end = run.x + run.length;
    while (above < aboveEnd && _runs[above].x + _runs[above].length <= run.x)
        ++above;
    for (unsigned touching = above; touching < aboveEnd && _runs[touching].x < end; ++touching)
        if (_runs[touching].cls == run.cls)
            connect(run, std::int32_t(touching));
    _runs[_runCount++] = run;
}

// Each row is first classified pixel by pixel without branches, then cut into runs of one class
// by scanning for class changes; each run is stored and joined to the runs of the row above that
// share a column with it. Runs are stored in raster order, so the row above is the index range
// stored before this row began.
void KIVSegmenter::findRuns(const std::uint8_t* pixels)
{
    _runCount = 0;
    unsigned aboveBegin = 0;
    for (int y = 0; y < _height; ++y, pixels += 3 * _width) {
        classifyPixels(pixels, _masks[0].data(), _masks[1].data(), _masks[2].data(), _rowClasses.data(), _width);
        const unsigned rowBegin = _runCount;
        unsigned above = aboveBegin;
        for (int x = 0; x < _width;) {
            const int first = x;
            x = endOfRun(first);
            const std::uint8_t cls = _rowClasses[std::size_t(first)];
            if (cls != noClass)
                storeRun({-1, std::uint16_t(x - first), cls, std::uint16_t(first), std::uint16_t(y)}, above, rowBegin);
        }
        aboveBegin = rowBegin;
    }
}

// The class of every pixel of a row: the lowest class whose masks accept all three bytes, or
// noClass. Restrict pointers keep the byte stores from forcing reloads of the tables.
void KIVSegmenter::classifyPixels(const std::uint8_t* __restrict pixels, const std::uint32_t* __restrict masks0,
                                  const std::uint32_t* __restrict masks1, const std::uint32_t* __restrict masks2,
                                  std::uint8_t* __restrict classes, int width)
{
    for (int x = 0; x < width; ++x, pixels += 3) {
        const std::uint64_t accepting = masks0[pixels[0]] & masks1[pixels[1]] & masks2[pixels[2]];
        // bit 32 stands for noClass, so the count never meets a zero word and needs no branch
        classes[x] = std::uint8_t(std::countr_zero(accepting | std::uint64_t(1) << noClass));
    }
}

// The first column after first whose class differs from first's, eight columns at a time.
int KIVSegmenter::endOfRun(int first) const
{
    static_assert(std::endian::native == std::endian::little, "the lowest byte of a word is its first column");
    const std::uint8_t* classes = _rowClasses.data();
    const std::uint64_t repeated = 0x0101010101010101u * classes[first];
    int x = first + 1;
    for (; x + 8 <= _width; x += 8) {
        std::uint64_t word;
        std::memcpy(&word, classes + x, sizeof word);
        if (const std::uint64_t differences = word ^ repeated)
            return x + std::countr_zero(differences) / 8;
    }
    while (x < _width && classes[x] == classes[first])
        ++x;
    return x;
}

// Joins the trees of the two runs at their roots; the root with the lower index stays, so a
// segment's root is always its first run in raster order. (Relinking a run that is not a root
// would cut it off from the runs that hang below it and split one region into two segments.)
void KIVSegmenter::connect(kiv::rlCell& run, std::int32_t above)
{
    const std::int32_t aboveRoot = root(above);
    if (run.label == -1) {
        run.label = aboveRoot;
        return;
    }
    const std::int32_t runRoot = root(run.label);
    if (runRoot != aboveRoot)
        _runs[std::size_t(std::max(runRoot, aboveRoot))].label = std::min(runRoot, aboveRoot);
}

// The root of a run's tree, halving the path on the way. Every link points to a lower index.
std::int32_t KIVSegmenter::root(std::int32_t run)
{
    for (;;) {
        const std::int32_t parent = _runs[std::size_t(run)].label;
        if (parent == -1)
            return run;
        const std::int32_t grandparent = _runs[std::size_t(parent)].label;
        if (grandparent == -1)
            return parent;
        _runs[std::size_t(run)].label = grandparent;
        run = grandparent;
    }
}

// Turns links into segment numbers in run order: a root opens the next segment, any other run
// takes the number of the lower run it links to. Once the container is full, roots open no
// segment; their runs, and every run linked to them, get -1 and count nowhere.
void KIVSegmenter::labelRuns(KIVConSegments& container) const
{
    std::vector<kiv::rlSegment>& segments = container.segments();
    kiv::rlCell* runs = container.runs();
    unsigned count = 0;
    for (unsigned i = 0; i < container.runCount(); ++i) {
        kiv::rlCell& run = runs[i];
        if (run.label != -1) {
            run.label = runs[run.label].label;
            if (run.label != -1)
                segments[std::size_t(run.label)].area += run.length;
        } else if (count < KIVConSegments::maxSegments) {
            segments[count] = {run.length, 0, 0, run.cls};
            run.label = std::int32_t(count++);
        }
    }
    container.setSegmentCount(count);
}
