// Line detection on drawn edges of known position.
#include "kivlinedetector.h"
#include "kivworkimage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A grey picture: every pixel's three bytes hold the value the function gives for it, so its
// grey value is that value.
KIVWorkImage greyImage(int width, int height, const std::function<int(int, int)>& value)
{
    KIVWorkImage image(width, height, 3, ColorFormat_t::RGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                image.data()[(y * width + x) * 3 + c] = static_cast<unsigned char>(value(x, y));
    return image;
}

std::vector<int> edgeRow(const KIVLineDetector& detector, int y, int firstColumn, int count)
{
    const unsigned char* row = detector.edgePlane() + y * detector.width();
    return std::vector<int>(row + firstColumn, row + firstColumn + count);
}

TEST(KIVLineDetector, EdgePlaneOfAStepShowsOnlyTheMatchingPolarity)
{
    struct Case
    {
        int left, right;
        bool firstKernel;
        int threshold;
        std::vector<int> edge; // columns 158 to 161
        int line;
    };
    const Case cases[] = {
        {100, 80, true, 0, {0, 80, 80, 0}, 159},
        {100, 80, true, 80, {0, 80, 80, 0}, 159}, // a value equal to the threshold stays
        {100, 80, true, 81, {0, 0, 0, 0}, -1},
        {100, 80, false, 0, {0, 0, 0, 0}, -1},
        {80, 100, false, 0, {0, 80, 80, 0}, 159},
        {80, 100, true, 0, {0, 0, 0, 0}, -1},
        {200, 50, true, 0, {0, 255, 255, 0}, 159},
        {200, 50, true, 256 + 81, {0, 255, 255, 0}, 159}, // only the threshold's low byte counts
    };
    KIVLineDetector detector;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " | " << c.right << (c.firstKernel ? " first" : " second")
                                        << " kernel, threshold " << c.threshold);
        KIVWorkImage image = greyImage(320, 240, [&](int x, int) { return x < 160 ? c.left : c.right; });
        detector.doSobel(&image, c.threshold, c.firstKernel);
        for (int y : {0, 120, 239})
            EXPECT_EQ(edgeRow(detector, y, 158, 4), c.edge) << "row " << y;
        EXPECT_EQ(detector.findLine(199, 219), c.line);
    }
}

TEST(KIVLineDetector, FindsTheMedianColumnOfASlantedEdge)
{
    // Row y of the band 199..218 steps from 200 to 50 after column 99 + (y - 199).
    KIVWorkImage image = greyImage(320, 240, [](int x, int y) { return x < 100 + (y - 199) ? 200 : 50; });
    KIVLineDetector detector;
    detector.doSobel(&image, 0, true);
    EXPECT_EQ(detector.findLine(199, 219), 109);
    EXPECT_EQ(detector.findLine(199, 200), -1) << "a band of one row never gives a line";
    EXPECT_EQ(detector.findLine(220, 241), 130) << "the band's last row lies beyond the plane and is not read";
}

TEST(KIVLineDetector, NeedsMoreThanHalfTheBandToShowTheEdge)
{
    // A step at column 160 in rows 199 to last. The rows just outside it see the edge at a quarter
    // of the strength inside; a threshold between the two keeps only the drawn rows.
    struct Case
    {
        int lastRow;
        int expected;
    };
    for (const Case& c : {Case{208, -1}, Case{209, 160}}) {
        KIVWorkImage image =
            greyImage(320, 240, [&](int x, int y) { return y >= 199 && y <= c.lastRow && x <= 160 ? 120 : 100; });
        KIVLineDetector detector;
        detector.doSobel(&image, 41, true);
        EXPECT_EQ(detector.findLine(199, 219), c.expected) << c.lastRow - 198 << " of 20 rows";
    }
}

TEST(KIVLineDetector, ColumnRules)
{
    struct Case
    {
        std::vector<int> columns;
        unsigned bandRows;
        int expected;
    };
    const Case cases[] = {
        {{300, 100, 102, 101}, 4, 102},     // median at position 2, spread 201 / 4 = 50
        {{100, 101, 102, 310}, 4, -1},      // spread 211 / 4 = 52
        {std::vector<int>(10, 50), 20, -1}, // 10 is not more than 20 / 2
        {std::vector<int>(11, 50), 20, 50},
        {{7}, 1, -1},   // fewer than 2 columns
        {{7, 9}, 3, 9}, // the upper middle one of an even count
        {{}, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KIVLineDetector::lineFromColumns(c.columns, c.bandRows), c.expected)
            << c.columns.size() << " columns";
}

TEST(KIVLineDetector, SobelImageShowsTheEdgePlaneOnAnImageOfItsSize)
{
    KIVWorkImage image = greyImage(8, 4, [](int x, int) { return x < 4 ? 90 : 30; });
    KIVLineDetector detector;
    detector.doSobel(&image, 0, true);
    KIVWorkImage view(8, 4, 3, ColorFormat_t::RGB);
    ASSERT_TRUE(detector.sobelImage(&view));
    const unsigned char* pixel = view.data() + (2 * 8 + 3) * 3;
    EXPECT_EQ(pixel[0], 240); // (90 - 30) * 4
    EXPECT_EQ(pixel[1], 240);
    EXPECT_EQ(pixel[2], 240);
    EXPECT_EQ(view.data()[0], 0);

    KIVWorkImage other(9, 4, 3, ColorFormat_t::RGB);
    other.data()[0] = 7;
    EXPECT_FALSE(detector.sobelImage(&other));
    EXPECT_EQ(other.data()[0], 7);
}

TEST(KIVLineDetector, KeepsItsPlanesWhileTheSizeStays)
{
    KIVLineDetector detector;
    EXPECT_EQ(detector.findLine(0, 10), -1) << "no image yet";
    KIVWorkImage image = greyImage(16, 8, [](int, int) { return 5; });
    detector.doSobel(&image, 0, true);
    const unsigned char* plane = detector.edgePlane();
    detector.checkSize(16, 8);
    EXPECT_EQ(detector.edgePlane(), plane);
    detector.checkSize(8, 8);
    EXPECT_EQ(detector.width(), 8);
}

} // namespace
