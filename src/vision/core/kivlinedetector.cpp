/*
 * Turns an image into a plane of edge strengths and looks for a line in it. doSobel must run
 * first: it sizes the planes and fills the edge plane that findLine and sobelImage then read.
 * findLine reduces each row to the column of its strongest edge and leaves the decision to
 * lineFromColumns, which needs no detector state.
 */
#include "kivlinedetector.h"

#include "colorconversion.h"
#include "kivworkimage.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

// The two kernels are each other's negative, which selects the edge polarity. The weights of each
// add up to 0, so an evenly coloured area gives no edge.
const kiv::Kernel3x3 KIVLineDetector::_filterSobel1 = {-1, 0, 1, -2, 0, 2, -1, 0, 1};
const kiv::Kernel3x3 KIVLineDetector::_filterSobel2 = {1, 0, -1, 2, 0, -2, 1, 0, -1};

namespace {

// A line needs agreeing rows: more than half the band, and their columns close to the median.
constexpr int maxMeanDistanceFromMedian = 50;

} // namespace

KIVLineDetector::~KIVLineDetector()
{
    cleanup();
}

void KIVLineDetector::checkSize(int width, int height)
{
    if (width == _width && height == _height)
        return;
    cleanup();
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _edge.allocate(std::size_t(_width) * std::size_t(_height));
    // One extra pixel on every side gives the 3x3 kernel neighbours at the picture's rim: 320 x
    // 240 needs 322 x 242.
    _bordered.allocate(std::size_t(_width + 2) * std::size_t(_height + 2));
}

void KIVLineDetector::cleanup()
{
    _edge.free();
    _bordered.free();
    _width = 0;
    _height = 0;
}

void KIVLineDetector::doSobel(KIVImage* image, int threshold, bool firstKernel)
{
    if (!image || !image->data())
        return;
    checkSize(image->width(), image->height());
    if (_width == 0 || _height == 0)
        return;
    const kiv::RegionSize size{_width, _height};
    const int borderedStep = _width + 2;
    // The edge plane first holds the grey picture. It can be overwritten by the filter because the
    // bordered plane has its own copy by then.
    kiv::convertRgbToGrey(image->data(), image->dataStep(), _edge.data(), _width, size);
    kiv::replicateBorder(_edge.data(), _width, size, _bordered.data(), borderedStep, {_width + 2, _height + 2}, 1, 1);
    // The source starts one row and one column inside the border, at the picture's first pixel:
    // offset 323 for a width of 320.
    kiv::convolve3x3(_bordered.data() + borderedStep + 1, borderedStep, _edge.data(), _width, size,
                     firstKernel ? _filterSobel1 : _filterSobel2);
    kiv::zeroBelowThreshold(_edge.data(), _width, size, std::uint8_t(threshold));
}

bool KIVLineDetector::sobelImage(KIVImage* image) const
{
    // The cast also yields null for a null image, so that case returns false too.
    auto* target = dynamic_cast<KIVWorkImage*>(image);
    if (!target || !_edge.data() || target->width() != _width || target->height() != _height)
        return false;
    target->copyFrom8uC1(_edge.data());
    return true;
}

// The column of the first occurrence of the row's greatest value, or -1 when the row is all 0.
int KIVLineDetector::strongestEdgeColumn(unsigned row) const
{
    const unsigned char* begin = _edge.data() + std::size_t(row) * std::size_t(_width);
    const unsigned char* strongest = std::max_element(begin, begin + _width);
    return *strongest > 0 ? int(strongest - begin) : -1;
}

int KIVLineDetector::findLine(unsigned y0, unsigned y1) const
{
    std::vector<int> columns;
    for (unsigned row = y0; row < std::min(y1, unsigned(_height)); ++row)
        if (const int column = strongestEdgeColumn(row); column >= 0)
            columns.push_back(column);
    // Rows beyond the plane still count in the band. With 240 rows, a band from 200 to 300 has at
    // most 40 columns for 100 rows and gives -1. An inverted band counts as 0 rows instead of
    // wrapping around.
    return lineFromColumns(std::move(columns), y1 > y0 ? y1 - y0 : 0);
}

int KIVLineDetector::lineFromColumns(std::vector<int> columns, unsigned bandRows)
{
    // The division truncates, so bands of 4 and of 5 rows both need 3 columns.
    if (columns.size() < 2 || columns.size() <= bandRows / 2)
        return -1;
    std::sort(columns.begin(), columns.end());
    const int count = int(columns.size());
    // An even count takes the upper of the two middle columns. For 10, 12, 14 and 90 the median is
    // 14 and the distances add up to 82, a mean of 20, so the line is 14 despite the stray 90.
    const int median = columns[std::size_t(count / 2)];
    long long distances = 0;
    for (const int column : columns)
        distances += std::abs(column - median);
    // The mean is truncated before the comparison, so 50.75 still passes and 51 does not.
    return distances / count > maxMeanDistanceFromMedian ? -1 : median;
}
