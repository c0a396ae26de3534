// Colour segmentation: class masks, runs and segment numbering, checked on small maps drawn as
// text and against a plain flood-fill labelling of random maps.
#include "kivsegmenter.h"
#include "kivconsegments.h"
#include "kivworkimage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace {

using Map = std::vector<std::string>;

// A class that accepts exactly one value in channel 0 and ignores the other channels.
kiv::Segment classOfValue(unsigned char value)
{
    // The channels are in use until switched off: the class in the channel test below never
    // switches channel 2 on, yet its values decide there. So channels 1 and 2 have to be disabled
    // here, or the filler bytes of imageOf would reject pixels.
    kiv::Segment cls;
    cls.colorIndex(0).set(value, true);
    cls.setChannelUsed(1, false);
    cls.setChannelUsed(2, false);
    // The mean colour repeats the accepted value, so a colour found in a result names its class:
    // value 205 gives (205, 205, 205), and class b of the letter maps gives (2, 2, 2).
    cls.setMeanColor({value, value, value});
    return cls;
}

// Class i accepts pixels whose first byte is i + 1; a map shows class i as the letter 'a' + i
// (or '#' for class 0) and unclassified pixels as '.'.
std::list<kiv::Segment> letterClasses(int count)
{
    std::list<kiv::Segment> classes;
    // Byte 0 stays free for unclassified pixels because numbering starts at 1. Beyond 255 classes
    // the cast would wrap and class 255 would accept 0.
    for (int i = 0; i < count; ++i)
        classes.push_back(classOfValue(static_cast<unsigned char>(i + 1)));
    return classes;
}

// '#' and 'a' both give 0 and 'b' gives 1. Other characters are not checked, so a map may hold
// only '.', '#' and the letters of existing classes.
int classOfLetter(char letter)
{
    return letter == '.' ? -1 : letter == '#' ? 0 : letter - 'a';
}

// The map needs at least one row, and all rows must be as long as the first: the image width comes
// from row 0, while the pixel offset uses the length of the current row.
KIVWorkImage imageOf(const Map& map)
{
    KIVWorkImage image(int(map[0].size()), int(map.size()), 3, ColorFormat_t::RGB);
    for (std::size_t y = 0; y < map.size(); ++y) {
        for (std::size_t x = 0; x < map[y].size(); ++x) {
            unsigned char* pixel = image.data() + (y * map[y].size() + x) * 3;
            // Adding 1 turns '.' (-1) into byte 0, which no letter class accepts, '#' into 1 and
            // 'b' into 2.
            pixel[0] = static_cast<unsigned char>(classOfLetter(map[y][x]) + 1);
            pixel[1] = static_cast<unsigned char>(x * 7); // ignored by every class
            pixel[2] = static_cast<unsigned char>(y * 13);
        }
    }
    return image;
}

// Finds the result under the name a segmenter gives it without further setup. The reference points
// at the container held by the image, so the image must outlive it.
const KIVConSegments& segmentsOf(const KIVImage& image)
{
    return *static_cast<const KIVConSegments*>(image.container(KIVContainer::Segments, "segmenter"));
}

// Every pixel's segment number, -1 for pixels in no run or in a run of no segment, taken from
// the runs; also checks that runs are in raster order, lie inside the image and never overlap.
std::vector<int> labelsFromRuns(const KIVConSegments& segments, int width, int height)
{
    // The value -1 covers two cases that the caller cannot tell apart: a pixel no run touches, and
    // a pixel of a run whose own label is -1.
    std::vector<int> labels(std::size_t(width * height), -1);
    std::vector<bool> covered(labels.size(), false);
    for (unsigned i = 0; i < segments.runCount(); ++i) {
        const kiv::rlCell& run = segments.runs()[i];
        EXPECT_GT(run.length, 0);
        EXPECT_LE(run.x + run.length, width);
        EXPECT_LT(run.y, height);
        if (i > 0) {
            const kiv::rlCell& previous = segments.runs()[i - 1];
            // Within a row a run may start exactly where the previous one ends. In "##bb" the
            // first run has x 0 and length 2 and the second starts at x 2, so the comparison is <=
            // and not <.
            EXPECT_TRUE(previous.y < run.y || (previous.y == run.y && previous.x + previous.length <= run.x));
        }
        for (int x = run.x; x < run.x + run.length; ++x) {
            const std::size_t pixel = std::size_t(run.y * width + x);
            // Coverage is tracked apart from the labels because a run labelled -1 leaves no trace
            // in them, and an overlap with such a run would go unnoticed.
            EXPECT_FALSE(covered[pixel]);
            covered[pixel] = true;
            labels[pixel] = run.label;
        }
    }
    return labels;
}

// The segment numbers drawn as a map: digits and letters for 0 to 35, '.' for none.
Map labelMap(const std::vector<int>& labels, int width)
{
    // Segment 10 is drawn as 'A' and 35 as 'Z'. From 36 on everything becomes '+', so a drawn map
    // tells segments apart only while there are at most 36.
    static const std::string symbols = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    Map map;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i % std::size_t(width) == 0)
            map.emplace_back();
        map.back() += labels[i] < 0 ? '.' : labels[i] < 36 ? symbols[std::size_t(labels[i])] : '+';
    }
    return map;
}

// One drawn map with its expected result. The areas are indexed by segment number, so their count
// is also the expected number of segments, while runs counts the runs of all rows and classes
// together.
struct MapCase
{
    const char* description;
    Map map;
    Map labels;
    std::vector<std::uint32_t> areas;
    unsigned runs;
};

TEST(KIVSegmenter, NumbersFourConnectedRegionsOfOneClassInRasterOrder)
{
    // In the U shape the single b comes first and gets 0. The two arms look separate in rows 0 and
    // 1 and meet only in row 2, yet both must end up as 1, with area 2 + 2 + 5 = 9 and no number
    // left unused. Its runs are 3 + 2 + 1 = 6.
    const MapCase cases[] = {
        {"one-pixel-wide vertical line", Map(10, ".#."), Map(10, ".0."), {10}, 10},
        {"corner contact does not join", {"#.", ".#"}, {"0.", ".1"}, {1, 1}, 2},
        {"U shape numbered by its top-left run",
         {"b.#...#", "..#...#", "..#####"},
         {"0.1...1", "..1...1", "..11111"},
         {1, 9},
         6},
        {"full rows give one run per row", Map(3, "####"), Map(3, "0000"), {12}, 3},
        {"bottom-right run counts", {"....", "...#"}, {"....", "...0"}, {1}, 1},
        {"classes side by side stay apart", {"##bb", "##bb"}, {"0011", "0011"}, {4, 4}, 4},
        {"a gap splits a row into two runs", {"#.#"}, {"0.1"}, {1, 1}, 2},
        {"runs of one class with a gap join through the row below", {"#.#.#", "#####"}, {"0.0.0", "00000"}, {8}, 4},
        {"region joined twice through different arms",
         {".......#", "#..###.#", "#.##.#.#", "###..#.#", ".....###"},
         {".......0", "0..000.0", "0.00.0.0", "000..0.0", ".....000"},
         {19},
         12},
        {"spiral",
         {"#####", "....#", "###.#", "#...#", "#####"},
         {"00000", "....0", "000.0", "0...0", "00000"},
         {17},
         7},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.description);
        // A new segmenter per case keeps the cases independent; reuse across images is checked in
        // later tests.
        KIVSegmenter segmenter;
        segmenter.setColorSegments(letterClasses(2));
        KIVWorkImage image = imageOf(c.map);
        segmenter.doSegmentation(&image);
        const KIVConSegments& segments = segmentsOf(image);
        // Comparing drawn maps rather than number vectors makes a failure readable as a picture.
        EXPECT_EQ(labelMap(labelsFromRuns(segments, image.width(), image.height()), image.width()), c.labels);
        EXPECT_EQ(segments.runCount(), c.runs);
        // This has to stop the test on a mismatch, because the loop below reads one segment for
        // each expected area.
        ASSERT_EQ(segments.segmentCount(), c.areas.size());
        for (std::size_t s = 0; s < c.areas.size(); ++s)
            EXPECT_EQ(segments.segments()[s].area, c.areas[s]) << "segment " << s;
    }
}

TEST(KIVSegmenter, WithoutClassesTheImageGetsAnEmptyContainerNamedSegmenter)
{
    KIVWorkImage image = imageOf({"##", "##"});
    // The image already holds a segments container under another name. The segmenter must take it
    // over, rename it and empty it instead of adding a second one, and the pointer kept here shows
    // that it is the same object.
    auto* old = static_cast<KIVConSegments*>(image.containerGetCreate(KIVContainer::Segments, "old"));
    const kiv::rlCell run{0, 2, 0, 0, 0};
    // Without this stale content the zero counts at the end would also hold for a container that
    // the segmenter had never touched.
    old->setRuns(&run, 1);
    old->setSegmentCount(1);
    KIVSegmenter segmenter;
    segmenter.doSegmentation(&image);
    ASSERT_EQ(image.containers().size(), 1u);
    EXPECT_EQ(old->name(), "segmenter");
    EXPECT_EQ(old->runCount(), 0u);
    EXPECT_EQ(old->segmentCount(), 0u);
}

TEST(KIVSegmenter, ThePixelBelongsToTheFirstClassThatAcceptsIt)
{
    // Six classes accept 200 to 205, and those at positions 2 and 5 accept 50 as well. A pixel of
    // 50 therefore meets two classes and must go to the lower index, 2.
    std::list<kiv::Segment> classes;
    for (int i = 0; i < 6; ++i)
        classes.push_back(classOfValue(static_cast<unsigned char>(200 + i)));
    // The position is measured with std::distance because list iterators cannot be subtracted.
    for (auto it = classes.begin(); it != classes.end(); ++it)
        if (std::distance(classes.begin(), it) == 2 || std::distance(classes.begin(), it) == 5)
            it->colorIndex(0).set(50, true);
    KIVSegmenter segmenter;
    segmenter.setColorSegments(classes);
    KIVWorkImage image(1, 1, 3, ColorFormat_t::RGB);
    image.data()[0] = 50;
    segmenter.doSegmentation(&image);
    ASSERT_EQ(segmentsOf(image).segmentCount(), 1u);
    EXPECT_EQ(segmentsOf(image).segments()[0].cls, 2);
    // Class 5 won no pixel, but its colour is still in the table: 200 + 5 gives 205 in each
    // channel.
    EXPECT_EQ(segmentsOf(image).classColors()[5], kiv::Color(205, 205, 205));
}

TEST(KIVSegmenter, AChannelTheClassDoesNotUseAcceptsEveryValue)
{
    // Only channel 1 is switched off. Channel 0 must be 50 and channel 2 must be 0, so row 0
    // passes and row 1 fails.
    kiv::Segment cls;
    cls.colorIndex(0).set(50, true);
    cls.colorIndex(2).set(0, true);
    cls.setChannelUsed(1, false);
    KIVSegmenter segmenter;
    segmenter.setColorSegments({cls});
    // With 256 columns, channel 1 takes each byte value once per row. One refused value would
    // split or shorten the run of row 0, which is why a single run of length 256 proves the point.
    KIVWorkImage image(256, 2, 3, ColorFormat_t::RGB);
    for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 2; ++y) {
            unsigned char* pixel = image.data() + (y * 256 + x) * 3;
            pixel[0] = 50;
            pixel[1] = static_cast<unsigned char>(x);
            pixel[2] = static_cast<unsigned char>(y); // row 1 fails channel 2
        }
    }
    segmenter.doSegmentation(&image);
    const KIVConSegments& segments = segmentsOf(image);
    ASSERT_EQ(segments.runCount(), 1u);
    EXPECT_EQ(segments.runs()[0].length, 256);
    EXPECT_EQ(segments.runs()[0].y, 0);
}

TEST(KIVSegmenter, OnlyThirtyTwoClassesTakePart)
{
    std::list<kiv::Segment> classes = letterClasses(33);
    KIVSegmenter segmenter;
    // The call reports failure for the list as a whole but keeps the first 32 classes, so a false
    // result does not mean that the segmenter is without classes.
    EXPECT_FALSE(segmenter.setColorSegments(classes));
    EXPECT_EQ(segmenter.classCount(), 32u);
    KIVWorkImage image(2, 1, 3, ColorFormat_t::RGB);
    // Class i accepts byte i + 1, so 32 belongs to class 31, the last one kept, and 33 would
    // belong to class 32. Only the first pixel may produce a run.
    image.data()[0] = 32; // class 31
    image.data()[3] = 33; // the refused 33rd class
    segmenter.doSegmentation(&image);
    ASSERT_EQ(segmentsOf(image).runCount(), 1u);
    EXPECT_EQ(segmentsOf(image).runs()[0].cls, 31);

    // With exactly 32 classes left the list is accepted, which pins the limit from the other side.
    classes.pop_back();
    EXPECT_TRUE(segmenter.setColorSegments(classes));
}

// Classes with scattered values between 100 and 190 and some unused channels.
std::list<kiv::Segment> randomClasses(std::mt19937& random, int count)
{
    std::list<kiv::Segment> classes;
    for (int i = 0; i < count; ++i) {
        kiv::Segment& cls = classes.emplace_back();
        for (unsigned c = 0; c < 3; ++c) {
            // About one class in 300 (0.15 cubed) ends up with no used channel and then accepts
            // every pixel; plainClassOf treats it the same way.
            cls.setChannelUsed(c, std::bernoulli_distribution(0.85)(random));
            const int low = std::uniform_int_distribution(100, 150)(random);
            const int high = low + std::uniform_int_distribution(0, 40)(random);
            // Each value in the range is accepted with probability 0.8, so the sets have holes and
            // cannot be matched by comparing against a lower and an upper bound.
            for (int v = low; v <= high; ++v)
                cls.colorIndex(c).set(std::uint8_t(v), std::bernoulli_distribution(0.8)(random));
        }
    }
    return classes;
}

// The plain rule: the first of at most 32 classes whose every used channel accepts its byte.
int plainClassOf(const std::list<kiv::Segment>& classes, const unsigned char* pixel)
{
    int index = 0;
    // The cut at 32 mirrors the segmenter's own limit. A pixel that only class 32 or 33 would
    // accept counts as unclassified.
    for (auto cls = classes.begin(); cls != classes.end() && index < 32; ++cls, ++index) {
        bool accepted = true;
        for (unsigned c = 0; c < 3; ++c)
            accepted = accepted && (!cls->channelUsed(c) || cls->colorIndex(c).at(pixel[c]));
        if (accepted)
            return index;
    }
    return -1;
}

// Class numbers per pixel as the runs give them, -1 where no run lies.
std::vector<int> classesFromRuns(const KIVConSegments& segments, int width, int height)
{
    // Works on class numbers alone, so the comparison does not depend on how runs are joined into
    // segments.
    std::vector<int> classes(std::size_t(width * height), -1);
    for (unsigned i = 0; i < segments.runCount(); ++i) {
        const kiv::rlCell& run = segments.runs()[i];
        for (int x = run.x; x < run.x + run.length; ++x)
            classes[std::size_t(run.y * width + x)] = run.cls;
    }
    return classes;
}

TEST(KIVSegmenter, ClassifiesRandomPixelsByThePlainRule)
{
    // A fixed seed repeats the same rounds on each run with the same standard library, so the
    // round number in a failure message is enough to find the case again.
    std::mt19937 random(31337);
    KIVSegmenter segmenter;
    for (int round = 0; round < 300; ++round) {
        // Up to 34 classes are drawn so that some lists exceed the limit of 32. The result of
        // setColorSegments is ignored for that reason, and reusing one segmenter shows that
        // classes of an earlier round leave nothing behind.
        const std::list<kiv::Segment> classes = randomClasses(random, std::uniform_int_distribution(1, 34)(random));
        segmenter.setColorSegments(classes);
        // narrow and wide rows, of every remainder by the eight columns that run ends are searched in
        const int width = std::uniform_int_distribution(1, 41)(random);
        const int height = std::uniform_int_distribution(1, 9)(random);
        KIVWorkImage image(width, height, 3, ColorFormat_t::RGB);
        // mostly within the classes' values, so that many pixels meet several classes
        std::uniform_int_distribution byte(96, 200);
        for (int i = 0; i < width * height * 3; ++i)
            image.data()[i] = std::uint8_t(byte(random));
        // The expectation is read from the pixels before the segmenter runs, so it cannot be
        // influenced by it.
        std::vector<int> expected;
        for (int i = 0; i < width * height; ++i)
            expected.push_back(plainClassOf(classes, image.data() + 3 * i));
        segmenter.doSegmentation(&image);
        ASSERT_EQ(classesFromRuns(segmentsOf(image), width, height), expected) << "round " << round;
    }
}

TEST(KIVSegmenter, FollowsImagesOfAnotherSizeAndReusesTheContainer)
{
    KIVSegmenter segmenter;
    segmenter.setColorSegments(letterClasses(1));
    KIVWorkImage small = imageOf({"#.", ".#"});
    segmenter.doSegmentation(&small);
    EXPECT_EQ(segmentsOf(small).segmentCount(), 2u);
    // Larger in both directions than the image before it, so anything the segmenter keeps per size
    // has to grow. The single region has 2 + 6 = 8 pixels.
    KIVWorkImage wide = imageOf({"#..#..", "######", "......"});
    segmenter.doSegmentation(&wide);
    // The second pass over the same image must replace the earlier result. Appending to it would
    // show up as a second container or a second segment.
    segmenter.doSegmentation(&wide);
    EXPECT_EQ(wide.containers().size(), 1u);
    EXPECT_EQ(segmentsOf(wide).segmentCount(), 1u);
    EXPECT_EQ(segmentsOf(wide).segments()[0].area, 8u);
}

// Segment numbers of the flood-fill labelling: each 4-connected region of one class, numbered in
// the raster order of its first pixel.
std::vector<int> floodFillLabels(const std::vector<int>& classes, int width, int height,
                                 std::vector<std::uint32_t>& areas)
{
    // The caller must pass areas empty, because the next segment number is taken from its size.
    // Scanning the start pixels in raster order is what gives the numbering its order.
    std::vector<int> labels(classes.size(), -1);
    for (int start = 0; start < width * height; ++start) {
        if (classes[std::size_t(start)] < 0 || labels[std::size_t(start)] >= 0)
            continue;
        const int label = int(areas.size());
        areas.push_back(0);
        std::queue<int> open;
        open.push(start);
        // A pixel is labelled when it is queued, not when it is taken out. Otherwise two
        // neighbours could both queue it and its area would be counted twice.
        labels[std::size_t(start)] = label;
        while (!open.empty()) {
            const int pixel = open.front();
            open.pop();
            ++areas.back();
            const int x = pixel % width, y = pixel / width;
            const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& [nx, ny] : neighbours) {
                const int n = ny * width + nx;
                // The range of nx has to be tested before n is used. With width 5, the left
                // neighbour of (0, 1) gives n = 5 - 1 = 4, a valid index but the last pixel of row
                // 0.
                if (nx >= 0 && nx < width && ny >= 0 && ny < height && labels[std::size_t(n)] < 0
                    && classes[std::size_t(n)] == classes[std::size_t(pixel)]) {
                    labels[std::size_t(n)] = label;
                    open.push(n);
                }
            }
        }
    }
    return labels;
}

// Class numbers of the pixels of a map, -1 for none, and the image that the letter classes see.
struct ClassMap
{
    int width;
    int height;
    std::vector<int> classes;

    KIVWorkImage image() const
    {
        KIVWorkImage result(width, height, 3, ColorFormat_t::RGB);
        // Only the first byte of each pixel is written; the letter classes ignore the other two.
        // Class -1 becomes byte 0, which none of them accepts.
        for (std::size_t i = 0; i < classes.size(); ++i)
            result.data()[3 * i] = static_cast<unsigned char>(classes[i] + 1);
        return result;
    }
};

ClassMap randomMap(std::mt19937& random, int width, int height, double density, int classCount)
{
    ClassMap map{width, height, std::vector<int>(std::size_t(width * height))};
    // Density is the chance that a pixel gets a class at all. The class itself is drawn only for
    // those pixels, evenly among classCount.
    for (int& cls : map.classes)
        cls = std::bernoulli_distribution(density)(random) ? std::uniform_int_distribution(0, classCount - 1)(random)
                                                           : -1;
    return map;
}

std::size_t firstPixelOf(const std::vector<int>& labels, int segment)
{
    // An unknown segment number yields labels.size(), which is no valid pixel index, so callers
    // may ask only for numbers that occur.
    return std::size_t(std::find(labels.begin(), labels.end(), segment) - labels.begin());
}

TEST(KIVSegmenter, AgreesWithFloodFillOnRandomMaps)
{
    std::mt19937 random(20240611);
    KIVSegmenter segmenter;
    segmenter.setColorSegments(letterClasses(3));
    for (int round = 0; round < 1500; ++round) {
        // The first 1200 rounds use small maps, where borders and single rows or columns are
        // frequent; the last 300 go up to 80 x 60 for longer chains of joins.
        const int width = std::uniform_int_distribution(1, round < 1200 ? 24 : 80)(random);
        const int height = std::uniform_int_distribution(1, round < 1200 ? 18 : 60)(random);
        const double density = std::uniform_real_distribution(0.3, 1.0)(random);
        const ClassMap map = randomMap(random, width, height, density, std::uniform_int_distribution(1, 3)(random));
        KIVWorkImage image = map.image();
        segmenter.doSegmentation(&image);
        // Declared inside the loop so that it is empty each time, as floodFillLabels needs.
        std::vector<std::uint32_t> areas;
        const std::vector<int> expected = floodFillLabels(map.classes, width, height, areas);
        const KIVConSegments& segments = segmentsOf(image);
        // Equality of the whole vector checks the numbering too, not only that the same pixels
        // belong together.
        ASSERT_EQ(labelsFromRuns(segments, width, height), expected) << "round " << round;
        ASSERT_EQ(segments.segmentCount(), areas.size()) << "round " << round;
        for (std::size_t s = 0; s < areas.size(); ++s) {
            ASSERT_EQ(segments.segments()[s].area, areas[s]) << "round " << round << " segment " << s;
            // All pixels of a region share one class, so its first pixel is enough to tell which.
            ASSERT_EQ(segments.segments()[s].cls, map.classes[firstPixelOf(expected, int(s))])
                << "round " << round << " segment " << s;
        }
    }
}

TEST(KIVSegmenter, LargestSegmentAndCentreOfARandomMapMatchFloodFill)
{
    std::mt19937 random(7);
    KIVSegmenter segmenter;
    segmenter.setColorSegments(letterClasses(2));
    for (int round = 0; round < 50; ++round) {
        constexpr int width = 40, height = 30;
        const ClassMap map = randomMap(random, width, height, 0.7, 2);
        KIVWorkImage image = map.image();
        segmenter.doSegmentation(&image);
        std::vector<std::uint32_t> areas;
        const std::vector<int> labels = floodFillLabels(map.classes, width, height, areas);
        int best = -1;
        // The strict comparison keeps the lowest number among equally large segments, and
        // getLargestSegment is held to the same choice.
        for (std::size_t s = 0; s < areas.size(); ++s)
            if (map.classes[firstPixelOf(labels, int(s))] == 1 && (best < 0 || areas[s] > areas[std::size_t(best)]))
                best = int(s);
        std::uint64_t sumX = 0, sumY = 0;
        for (int i = 0; i < width * height; ++i) {
            if (labels[std::size_t(i)] == best) {
                sumX += std::uint64_t(i % width);
                sumY += std::uint64_t(i / width);
            }
        }
        kiv::rlSegment found{};
        auto& segments = *static_cast<KIVConSegments*>(image.container(KIVContainer::Segments));
        ASSERT_EQ(segments.getLargestSegment(1, &found, 0), best);
        EXPECT_EQ(found.area, areas[std::size_t(best)]);
        // The centre is the mean rounded down by integer division: columns 3 and 4 give 7 / 2 = 3.
        // Starting from a zeroed struct shows that the call itself fills in area and centre.
        EXPECT_EQ(found.cx, sumX / areas[std::size_t(best)]);
        EXPECT_EQ(found.cy, sumY / areas[std::size_t(best)]);
    }
}

// A bar of class b down column 0, and a checkerboard of class a beside it with 50 one-pixel
// segments per row: the segments run out in row 39.
class SegmentLimit : public testing::Test
{
protected:
    // Column 0 holds the bar and the other 100 columns give 50 checkerboard pixels in each row, in
    // even columns for even rows and odd columns for odd rows. They touch only at corners, so each
    // is a segment of its own.
    static constexpr int width = 101;
    static constexpr int height = 60;

    SegmentLimit()
    {
        // The bar takes number 0 and rows 0 to 38 use 39 * 50 = 1950 more. Row 39 starts at 1951
        // and reaches 1999 at its 49th pixel, x 97, so its last pixel is the first without a
        // number.
        Map map(height, std::string(width, '.'));
        for (int y = 0; y < height; ++y) {
            map[std::size_t(y)][0] = 'b';
            for (int x = 1; x < width; ++x)
                if ((x + y) % 2 == 0)
                    map[std::size_t(y)][std::size_t(x)] = '#';
        }
        image.clone(imageOf(map));
        segmenter.setColorSegments(letterClasses(2));
        segmenter.doSegmentation(&image);
        segments = static_cast<KIVConSegments*>(image.container(KIVContainer::Segments));
    }

    KIVSegmenter segmenter;
    KIVWorkImage image;
    // Points into the image member above, so it is valid only as long as that image keeps its
    // container.
    KIVConSegments* segments = nullptr;
};

TEST_F(SegmentLimit, SegmentsBeyondTheLimitGetNoNumberButCountedSegmentsStayWhole)
{
    ASSERT_EQ(segments->segmentCount(), KIVConSegments::maxSegments);
    // The bar's runs in rows 40 to 59 come after the numbers have run out, but they continue a
    // segment that already has one, so its area must still be 60.
    EXPECT_EQ(segments->segments()[0].area, unsigned(height)) << "the bar reaches past the limit";
    EXPECT_EQ(segments->segments()[1999].area, 1u);
    unsigned unnumbered = 0;
    for (unsigned i = 0; i < segments->runCount(); ++i) {
        const kiv::rlCell& run = segments->runs()[i];
        EXPECT_TRUE(run.label == -1 || unsigned(run.label) < KIVConSegments::maxSegments);
        unnumbered += run.label == -1;
    }
    // There are 50 * 60 single pixels plus the bar, 3001 segments in all, and 2000 of them have
    // numbers. Each of the other 1001 consists of one run.
    EXPECT_EQ(unnumbered, unsigned(50 * height + 1 - 2000));
}

TEST_F(SegmentLimit, RunsWithoutASegmentAreSkippedEverywhere)
{
    // Pixel (99, 59) has an even coordinate sum, so it is a classified checkerboard pixel past the
    // limit. It must answer -1 just as a pixel without a class would.
    EXPECT_EQ(segments->getSegmentFromXY(width - 2, height - 1), -1);
    EXPECT_EQ(segments->getSegmentFromXY(0, height - 1), 0);
    kiv::rlSegment bar{};
    ASSERT_EQ(segments->getLargestSegment(1, &bar, 0), 0);
    EXPECT_EQ(bar.cx, 0);
    // Rows 0 to 59 have the mean 29.5, which is rounded down to 29.
    EXPECT_EQ(bar.cy, (height - 1) / 2);
    segments->calculateCenterOfMass(1999);
    // Segment 1999 is a single pixel, so its centre must equal the start of its only run. The run
    // is searched by label because runs are ordered by position and the bar adds one to each row.
    const kiv::rlCell& last =
        segments->runs()[std::size_t(std::find_if(segments->runs(), segments->runs() + segments->runCount(),
                                                  [](const kiv::rlCell& r) { return r.label == 1999; })
                                     - segments->runs())];
    EXPECT_EQ(segments->segments()[1999].cx, last.x);
    EXPECT_EQ(segments->segments()[1999].cy, last.y);

    // The buffer starts at 0, so the 255 expected below proves that background was written at that
    // pixel and not that it was left alone.
    std::vector<unsigned char> rendered(std::size_t(width * height * 3));
    segments->segmentedImage(rendered.data(), false, -1, false);
    const std::size_t lastPixel = std::size_t(((height - 1) * width + width - 2) * 3);
    EXPECT_EQ(rendered[lastPixel], 255) << "an unnumbered run is not painted";
    EXPECT_EQ(rendered[std::size_t(((height - 1) * width) * 3)], 2) << "the bar in the colour of class b";
}

} // namespace
