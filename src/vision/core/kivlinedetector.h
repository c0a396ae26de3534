#ifndef KIVLINEDETECTOR_H
#define KIVLINEDETECTOR_H

#include "alignedbuffer.h"
#include "planefilter.h"

#include <vector>

class KIVImage;

// Finds a roughly vertical edge (a line on the floor) in a band of rows: the image becomes a
// plane of horizontal edge strengths of one polarity, and the median of the strongest edge of
// each row is the line when enough rows agree.
class KIVLineDetector
{
public:
    // Positive where the picture gets darker from left to right.
    static const kiv::Kernel3x3 _filterSobel1;
    // Positive where the picture gets brighter from left to right.
    static const kiv::Kernel3x3 _filterSobel2;

    KIVLineDetector() = default;
    ~KIVLineDetector();
    KIVLineDetector(const KIVLineDetector&) = delete;
    KIVLineDetector& operator=(const KIVLineDetector&) = delete;

    // Makes the planes for that size unless they already have it.
    void checkSize(int width, int height);
    void cleanup();

    // The edge plane of the image: grey picture, framed by its repeated edge pixels, filtered
    // with the first or the second kernel, values below the threshold's low byte set to 0.
    void doSobel(KIVImage* image, int threshold, bool firstKernel);
    // Writes the edge plane into all three channels of the image; false, with nothing written,
    // unless the image has the detector's size.
    bool sobelImage(KIVImage* image) const;
    // The column of the line in rows y0 to y1 - 1 of the edge plane, or -1. Rows beyond the
    // plane are not read.
    int findLine(unsigned y0, unsigned y1) const;
    // The line of a band of bandRows rows given the strongest-edge column of each row that has
    // one: the median column, when more than half the rows (at least 2) have a column and they
    // lie within a mean distance of 50 from it; else -1.
    static int lineFromColumns(std::vector<int> columns, unsigned bandRows);

    int width() const { return _width; }
    int height() const { return _height; }
    // width x height bytes, row step width; the result of the last doSobel.
    const unsigned char* edgePlane() const { return _edge.data(); }

private:
    int strongestEdgeColumn(unsigned row) const;

    int _width = 0;
    int _height = 0;
    kiv::AlignedBuffer _edge;
    kiv::AlignedBuffer _bordered;
};

#endif
