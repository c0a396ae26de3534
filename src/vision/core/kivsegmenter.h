#ifndef KIVSEGMENTER_H
#define KIVSEGMENTER_H

#include "color.h"
#include "kivconsegments.h"
#include "segment.h"
#include "types/resulttypes.h"

#include <array>
#include <cstdint>
#include <list>
#include <vector>

class KIVImage;

// Labels every pixel of an image with the first of up to 32 colour classes that accepts it,
// cuts the rows into runs of one class, joins runs of one class that share a column with a run
// of the row above, and numbers the resulting segments (4-connected regions of one class) in
// the raster order of their first pixel. The result goes into the image's segments container.
// No lock: the caller serialises setColorSegments and doSegmentation.
class KIVSegmenter
{
public:
    KIVSegmenter() = default;

    // The classes to look for, in list order. Only the first 32 take part: false when the list
    // holds more than that.
    bool setColorSegments(const std::list<kiv::Segment>& classes);
    void resetColorSegments();
    unsigned classCount() const { return _classCount; }

    // Makes the buffers for images of that size.
    void setupSegmentation(int width, int height);
    // Segments the image (three bytes per pixel) into its segments container, named
    // "segmenter": the first segments container of the image, or a new one.
    void doSegmentation(KIVImage* image);

private:
    static constexpr std::uint8_t noClass = 32;

    void findRuns(const std::uint8_t* pixels);
    static void classifyPixels(const std::uint8_t* pixels, const std::uint32_t* masks0, const std::uint32_t* masks1,
                               const std::uint32_t* masks2, std::uint8_t* classes, int width);
    int endOfRun(int first) const;
    void storeRun(kiv::rlCell run, unsigned& above, unsigned aboveEnd);
    void connect(kiv::rlCell& run, std::int32_t above);
    std::int32_t root(std::int32_t run);
    void labelRuns(KIVConSegments& container) const;

    // Room for the most runs an image can have; links hold run indices while runs are found.
    std::vector<kiv::rlCell> _runs;
    // The class of each pixel of the row being cut into runs.
    std::vector<std::uint8_t> _rowClasses;
    unsigned _runCount = 0;
    unsigned _classCount = 0;
    // _masks[c][v] has bit i set when class i accepts value v in channel c.
    std::array<std::array<std::uint32_t, 256>, 3> _masks{};
    std::array<kiv::Color, KIVConSegments::maxClasses> _colors{};
    int _width = 0;
    int _height = 0;
};

#endif
