#ifndef KIVCONSEGMENTS_H
#define KIVCONSEGMENTS_H

#include "color.h"
#include "kivcontainer.h"
#include "types/resulttypes.h"

#include <array>
#include <vector>

// The result of a colour segmentation: the runs of every row (in raster order) and the
// segments they form, with the colours of the classes that were looked for.
class KIVConSegments : public KIVContainer
{
public:
    static constexpr unsigned maxSegments = 2000;
    static constexpr unsigned maxClasses = 32;

    KIVConSegments(KIVImage* image, const KIVString& name);

    // Frees the runs; run, segment and class count 0, no largest segment. The segment records
    // and the colours keep their contents.
    void reset() override;
    void clone(const KIVContainer& other) override;

    // The index of the segment of class cls with the greatest area (the first of equal ones),
    // or -1 when there is none or it is smaller than minArea. A found segment's centre is
    // computed and its record copied to out. The result is remembered as largest().
    int getLargestSegment(int cls, kiv::rlSegment* out, unsigned minArea);
    // The centre of a segment: the mean column and row of its pixels, truncated.
    void calculateCenterOfMass(unsigned segment);
    // The segment number of the run that covers the pixel, -1 when no run covers it.
    int getSegmentFromXY(unsigned x, unsigned y) const;
    // Renders into target (width x height x 3 bytes of the attached image) the image itself or
    // white, then one segment (a number other than -1) or, unless onlySegment, every segment in
    // the colour of its class, red first. Runs that belong to no segment are not painted.
    void segmentedImage(unsigned char* target, bool withImage, int segment, bool onlySegment) const;

    // Filled by the segmentation engine.
    void setRuns(const kiv::rlCell* runs, unsigned count);
    kiv::rlCell* runs() { return _runs.data(); }
    const kiv::rlCell* runs() const { return _runs.data(); }
    unsigned runCount() const { return unsigned(_runs.size()); }
    std::vector<kiv::rlSegment>& segments() { return _segments; }
    const std::vector<kiv::rlSegment>& segments() const { return _segments; }
    unsigned segmentCount() const { return _segmentCount; }
    void setSegmentCount(unsigned count);
    unsigned classCount() const { return _classCount; }
    void setClassCount(unsigned count) { _classCount = count; }
    const std::array<kiv::Color, maxClasses>& classColors() const { return _classColors; }
    void setClassColors(const std::array<kiv::Color, maxClasses>& colors) { _classColors = colors; }
    int largest() const { return _largest; }

private:
    void paintRun(unsigned char* target, int width, int height, const kiv::rlCell& run) const;

    std::vector<kiv::rlSegment> _segments;
    unsigned _segmentCount = 0;
    std::vector<kiv::rlCell> _runs;
    int _largest = -1;
    unsigned _classCount = 0;
    std::array<kiv::Color, maxClasses> _classColors{};
};

#endif
