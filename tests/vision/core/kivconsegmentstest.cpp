// The segments container: largest segment, centre of mass, point lookup and rendering.
#include "kivconsegments.h"
#include "kivworkimage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds segmentation containers from hand-made runs and segments and checks the answers they
// give. The test data shows a run as segment index, length, class, x and y, with index -1 for a
// run that belongs to no segment. Each test puts such data on a small image through attach and
// then queries the container the image holds. The fixture in the second half renders the container
// into a byte buffer and compares it with an expected picture painted by hand. The last test
// clones the image and then resets the original, to show that the two share nothing.
struct Segmentation
{
    std::vector<kiv::rlCell> runs;
    std::vector<kiv::rlSegment> segments;
};

// The container belongs to the image, so the returned reference is good only while the image lives
// and keeps that container.
KIVConSegments& attach(KIVWorkImage& image, const Segmentation& result)
{
    auto& container = *static_cast<KIVConSegments*>(image.containerGetCreate(KIVContainer::Segments, "segmenter"));
    container.setRuns(result.runs.data(), unsigned(result.runs.size()));
    // The copy writes into elements that segments() already provides and does not extend it; how
    // many of them are in use is set separately on the next line.
    std::copy(result.segments.begin(), result.segments.end(), container.segments().begin());
    container.setSegmentCount(unsigned(result.segments.size()));
    return container;
}

// The area is stated here and not derived from runs, so a test can claim 70000 pixels on a 10 x 10
// image.
kiv::rlSegment segment(std::uint32_t area, std::uint8_t cls)
{
    return {area, 0, 0, cls};
}

TEST(KIVConSegments, LargestSegmentOfAClass)
{
    struct Case
    {
        std::vector<kiv::rlSegment> segments;
        int cls;
        unsigned minArea;
        int expected;
    };
    // The area 70000 does not fit in 16 bits: cut down to 4464 it would lose to 5000 and the
    // second case would give 0. The minimum area is inclusive, as 150 passes a limit of 150 but
    // not one of 200. A class that no segment has, -1 included, gives -1.
    const Case cases[] = {
        {{segment(70000, 1), segment(5000, 1)}, 1, 0, 0},
        {{segment(5000, 1), segment(9000, 0), segment(70000, 1)}, 1, 0, 2},
        {{segment(300, 0), segment(300, 0)}, 0, 0, 0}, // equal areas: the lower index
        {{segment(150, 2), segment(120, 2)}, 2, 200, -1},
        {{segment(150, 2), segment(120, 2)}, 2, 150, 0},
        {{segment(150, 2)}, 3, 0, -1},
        {{segment(150, 2)}, -1, 0, -1},
        {{}, 0, 0, -1},
    };
    for (const Case& c : cases) {
        // A new image for each case keeps the largest segment of an earlier case from showing up
        // in this one.
        KIVWorkImage image(10, 10, 3, ColorFormat_t::RGB);
        KIVConSegments& container = attach(image, {{}, c.segments});
        kiv::rlSegment out{};
        EXPECT_EQ(container.getLargestSegment(c.cls, &out, c.minArea), c.expected);
        EXPECT_EQ(container.largest(), c.expected);
        if (c.expected >= 0) {
            EXPECT_EQ(out.area, c.segments[std::size_t(c.expected)].area);
        }
    }
}

TEST(KIVConSegments, CentreOfMassIsTheTruncatedMeanPixel)
{
    KIVWorkImage image(20, 20, 3, ColorFormat_t::RGB);
    // segment 0: one run of 4 at (10, 7); segment 1: a run of 1 at x 3 and a run of 2 below it
    KIVConSegments& container =
        attach(image, {{{0, 4, 0, 10, 7}, {1, 1, 0, 3, 8}, {1, 2, 0, 3, 9}}, {segment(4, 0), segment(3, 0)}});
    kiv::rlSegment out{};
    // The search also fills in the centre of the segment it picks. The run covers x 10 to 13, so
    // the mean is 46 / 4 = 11.5, cut to 11.
    ASSERT_EQ(container.getLargestSegment(0, &out, 0), 0);
    EXPECT_EQ(out.cx, 11);
    EXPECT_EQ(out.cy, 7);
    // Segment 1 lost the search with 3 pixels against 4, so its centre is asked for by index.
    container.calculateCenterOfMass(1);
    EXPECT_EQ(container.segments()[1].cx, 3); // (3 + 3 + 4) / 3
    EXPECT_EQ(container.segments()[1].cy, 8); // (8 + 9 + 9) / 3 = 8.67
}

TEST(KIVConSegments, SegmentFromXYFindsTheRunCoveringThePixel)
{
    KIVWorkImage image(12, 4, 3, ColorFormat_t::RGB);
    // Row 0 has runs over x 2 to 4 and at x 6, row 1 has none, row 2 is covered from x 0 to 9 of
    // 12, and the run in row 3 belongs to no segment.
    const Segmentation result{{{0, 3, 0, 2, 0}, {1, 1, 1, 6, 0}, {2, 10, 0, 0, 2}, {-1, 2, 0, 0, 3}},
                              {segment(3, 0), segment(1, 1), segment(10, 0)}};
    const KIVConSegments& container = attach(image, result);
    struct Case
    {
        unsigned x, y;
        int expected;
    };
    // The points sit on both sides of each run end: x 4 is the last pixel of a run of 3 starting
    // at 2, and x 5 is the gap. A pixel under a run without a segment gives -1 just like an
    // uncovered one, and so does row 9, below the 4-row image.
    for (const Case& c : {Case{2, 0, 0}, Case{4, 0, 0}, Case{5, 0, -1}, Case{6, 0, 1}, Case{7, 0, -1}, Case{3, 1, -1},
                          Case{9, 2, 2}, Case{10, 2, -1}, Case{0, 3, -1}, Case{0, 9, -1}}) {
        EXPECT_EQ(container.getSegmentFromXY(c.x, c.y), c.expected) << c.x << ", " << c.y;
    }
}

class SegmentedImage : public testing::Test
{
protected:
    SegmentedImage()
    {
        // Twelve bytes are the four pixels of row 0, where segment 0 lies.
        for (int i = 0; i < 12; ++i)
            image.data()[i] = static_cast<unsigned char>(i);
        std::array<kiv::Color, KIVConSegments::maxClasses> colors{};
        colors[0] = {10, 20, 30};
        colors[1] = {40, 50, 60};
        // row 0: segment 0 of class 0 at x 0; row 1: segment 1 of class 1 at x 1 and a run that
        // belongs to no segment at x 3
        container =
            &attach(image, {{{0, 1, 0, 0, 0}, {1, 1, 1, 1, 1}, {-1, 1, 0, 3, 1}}, {segment(1, 0), segment(1, 1)}});
        container->setClassColors(colors);
    }

    std::vector<unsigned char> render(bool withImage, int segment, bool onlySegment) const
    {
        // The buffer starts black, so white in the result must have been written by the call.
        std::vector<unsigned char> target(4 * 2 * 3, 0);
        container->segmentedImage(target.data(), withImage, segment, onlySegment);
        return target;
    }

    static std::vector<unsigned char> white() { return std::vector<unsigned char>(24, 255); }

    // Pixels are packed without row padding: (1, 1) is pixel 5 and takes bytes 15 to 17.
    static void paint(std::vector<unsigned char>& target, int x, int y, kiv::Color color)
    {
        target[std::size_t((x + y * 4) * 3)] = color.red;
        target[std::size_t((x + y * 4) * 3 + 1)] = color.green;
        target[std::size_t((x + y * 4) * 3 + 2)] = color.blue;
    }

    KIVWorkImage image{4, 2, 3, ColorFormat_t::RGB};
    // Points into the image member and owns nothing.
    KIVConSegments* container = nullptr;
};

TEST_F(SegmentedImage, PaintsEverySegmentInItsClassColourOnWhite)
{
    std::vector<unsigned char> expected = white();
    paint(expected, 0, 0, {10, 20, 30});
    paint(expected, 1, 1, {40, 50, 60});
    // Segment -1 without onlySegment selects all segments. The run at (3, 1) stays white although
    // its class field is 0, because it has no segment.
    EXPECT_EQ(render(false, -1, false), expected);
}

TEST_F(SegmentedImage, PaintsOneSegmentAloneOrNothing)
{
    std::vector<unsigned char> expected = white();
    paint(expected, 1, 1, {40, 50, 60});
    EXPECT_EQ(render(false, 1, true), expected);
    // With onlySegment set, an index that names no segment, whether -1 or 2500, leaves just the
    // background.
    EXPECT_EQ(render(false, -1, true), white());
    EXPECT_EQ(render(false, 2500, true), white());
}

TEST_F(SegmentedImage, DrawsOverTheImageWhenAsked)
{
    std::vector<unsigned char> expected(image.data(), image.data() + 24);
    paint(expected, 0, 0, {10, 20, 30});
    EXPECT_EQ(render(true, 0, true), expected);
}

TEST(KIVConSegments, CloneCopiesRunsSegmentsColoursAndLargest)
{
    KIVWorkImage image(4, 4, 3, ColorFormat_t::RGB);
    KIVConSegments& container = attach(image, {{{0, 2, 1, 0, 0}}, {segment(2, 1)}});
    container.setClassCount(2);
    kiv::rlSegment out{};
    // The search has to run before the image is copied, so that there is a largest index of 0 for
    // the clone to carry over.
    container.getLargestSegment(1, &out, 0);
    const KIVWorkImage copy(image);
    const auto* cloned = static_cast<const KIVConSegments*>(copy.container(KIVContainer::Segments));
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->runCount(), 1u);
    EXPECT_EQ(cloned->segmentCount(), 1u);
    EXPECT_EQ(cloned->classCount(), 2u);
    EXPECT_EQ(cloned->largest(), 0);
    // Different addresses show that the runs were copied and not shared, which is why the reset
    // below leaves the clone's run in place.
    EXPECT_NE(cloned->runs(), container.runs());

    container.reset();
    EXPECT_EQ(container.runCount(), 0u);
    EXPECT_EQ(container.segmentCount(), 0u);
    EXPECT_EQ(container.largest(), -1);
    EXPECT_EQ(cloned->runCount(), 1u);
}

} // namespace
