/*
 * Checks a block that maps its input through a curve of straight segments between points, holding
 * the first and last y outside them. Some tests feed an input, step the harness and read the
 * output; others edit the points or the range and inspect the lists directly. Throughout, the
 * points stay finite, in x order and at least two, and the whole-number range encloses them. Every
 * case builds a fresh harness, so edits do not carry over, while small helpers build parameter
 * maps and gather the four range ends for comparison.
 */
#include "blocks/transferfunction/transferfunction.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <QFile>

#include <limits>
#include <vector>

// Found by argument lookup, so beside Point in the global namespace.
inline std::ostream& operator<<(std::ostream& os, const Point& p)
{
    return os << '(' << p.x << ", " << p.y << ')';
}

namespace {

// NaN compares unequal even to itself, so tests look at the -1, false or unchanged value it leads
// to, never at NaN itself.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// The parameters of a characteristic with the range -2 ... 2.
QMap<QString, QString> curve(const QList<Point>& points)
{
    // The range stays -2 ... 2 here even for points outside it; loading then widens it, as with x
    // = 5 in the range test.
    QMap<QString, QString> params{
        {"count", QString::number(points.size())}, {"xmin", "-2"}, {"xmax", "2"}, {"ymin", "-2"}, {"ymax", "2"}};
    for (int i = 0; i < points.size(); ++i) {
        // The default format writes six significant digits, enough for the short decimals used
        // here.
        params[QStringLiteral("x%1").arg(i)] = QString::number(double(points[i].x));
        params[QStringLiteral("y%1").arg(i)] = QString::number(double(points[i].y));
    }
    return params;
}

struct Range
{
    int xmin, xmax, ymin, ymax;
    // Compares all four ends, so one EXPECT_EQ covers the whole range.
    bool operator==(const Range&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Range& r)
{
    return os << r.xmin << ".." << r.xmax << ", " << r.ymin << ".." << r.ymax;
}

Range range(const TransferFunction* tf)
{
    return {tf->xMin(), tf->xMax(), tf->yMin(), tf->yMax()};
}

struct EvaluationCase
{
    QList<Point> points; // empty: the new block's (-1, -1), (1, 1)
    QList<std::pair<float, float>> inputToOutput;
};

// Below, on and between the points and above them, through the running block.
TEST(TransferFunction, OutputFollowsTheCharacteristic)
{
    // Two points with the same x make a jump: at 0.999 the second curve is still on the slope,
    // 9.99, and at exactly 1 it already has the later point's 20. In the third, input 0.6 lies
    // three quarters of the way from (0.3, 1) to (0.7, -1), so 1 - 0.75 * 2 = -0.5. Infinite
    // inputs take the end values.
    const EvaluationCase cases[] = {
        {{}, {{-3, -1}, {-1, -1}, {-0.5f, -0.5f}, {0, 0}, {0.5f, 0.5f}, {0.999f, 0.999f}, {1, 1}, {5, 1}}},
        {{{0, 0}, {1, 10}, {1, 20}, {2, 20}},
         {{-1, 0}, {0, 0}, {0.5f, 5}, {0.999f, 9.99f}, {1, 20}, {1.5f, 20}, {3, 20}}},
        {{{0, 0}, {0.3f, 1}, {0.7f, -1}, {1, 0}},
         {{0.1f, 0.333333f}, {0.3f, 1}, {0.5f, 0}, {0.6f, -0.5f}, {0.85f, -0.5f}, {1.2f, 0}, {-INF, 0}, {INF, 0}}},
    };
    for (const EvaluationCase& c : cases) {
        BlockHarness h;
        auto* tf = h.add<TransferFunction>();
        if (!c.points.isEmpty())
            tf->setParams(curve(c.points));
        for (const auto& [input, output] : c.inputToOutput) {
            SCOPED_TRACE(::testing::Message() << "points " << c.points.size() << " input " << input);
            BlockHarness::setInput(tf, 0, input);
            h.step();
            EXPECT_NEAR(BlockHarness::output(tf), output, 1e-5);
        }
    }
}

TEST(TransferFunction, InputThatIsNotANumberKeepsThePreviousOutput)
{
    // The first step leaves 0.25 as the output, a value that a reset to zero or to either end of
    // the curve could not produce.
    BlockHarness h;
    auto* tf = h.add<TransferFunction>();
    BlockHarness::setInput(tf, 0, 0.25f);
    h.step();
    BlockHarness::setInput(tf, 0, NaN);
    h.step();
    EXPECT_EQ(BlockHarness::output(tf), 0.25f);
}

TEST(TransferFunction, AddedPointsKeepXOrderAndWidenTheRangeToWholeNumbers)
{
    BlockHarness h;
    auto* tf = h.add<TransferFunction>();
    // The return value is the index the point got. After (-2, 0) goes to the front, the x values
    // are -2, -1, 1, 1, so (0, 0) lands at 2.
    EXPECT_EQ(tf->addPoint({1, 5}), 2) << "after the point with the same x";
    EXPECT_EQ(tf->addPoint({-2, 0}), 0);
    EXPECT_EQ(tf->addPoint({0, 0}), 2);
    EXPECT_EQ(tf->points(), (QList<Point>{{-2, 0}, {-1, -1}, {0, 0}, {1, 1}, {1, 5}}));
    EXPECT_EQ(range(tf), (Range{-2, 2, -2, 5}));

    // Ends move outwards to the next whole number, 2.5 to 3 and -2.5 to -3. A point lying exactly
    // on an end, such as x = 3 afterwards, moves nothing.
    tf->addPoint({2.5f, 0});
    tf->addPoint({-2.5f, 0});
    EXPECT_EQ(range(tf), (Range{-3, 3, -2, 5}));
    tf->addPoint({3, 0});
    EXPECT_EQ(tf->xMax(), 3);

    // A point with a coordinate that is not finite is refused with -1 and not stored: the two
    // original points and six accepted ones make 8.
    EXPECT_EQ(tf->addPoint({NaN, 0}), -1);
    EXPECT_EQ(tf->addPoint({0, INF}), -1);
    EXPECT_EQ(tf->numPoints(), 8);
}

// An end of the same sign as the point moves past it, not short of it, so the point lies inside.
TEST(TransferFunction, WideningTakesInPointsNearAnEndOfTheSameSign)
{
    BlockHarness h;
    auto* tf = h.add<TransferFunction>();
    tf->setParams({{"count", "2"},
                   {"x0", "2"},
                   {"y0", "-4"},
                   {"x1", "4"},
                   {"y1", "-5"},
                   {"xmin", "1"},
                   {"xmax", "5"},
                   {"ymin", "-6"},
                   {"ymax", "-3"}});
    // The lower x end becomes 0, the floor of 0.5, and the upper y end -2, the ceiling of -2.5.
    // Rounding away from zero would give 1 and -3 and leave the point outside.
    tf->addPoint({0.5f, -2.5f});
    EXPECT_EQ(range(tf), (Range{0, 5, -6, -2}));
}

TEST(TransferFunction, RemovingKeepsAtLeastTwoPoints)
{
    BlockHarness h;
    auto* tf = h.add<TransferFunction>();
    // With only two points even a valid index is refused. The third point added next lets the bad
    // indexes 3 and -1 be tested on their own.
    EXPECT_FALSE(tf->removePoint(0));
    tf->addPoint({0, 0});
    EXPECT_FALSE(tf->removePoint(3));
    EXPECT_FALSE(tf->removePoint(-1));
    EXPECT_TRUE(tf->removePoint(1));
    EXPECT_EQ(tf->points(), (QList<Point>{{-1, -1}, {1, 1}}));
    EXPECT_EQ(range(tf), (Range{-2, 2, -2, 2}));
    EXPECT_FALSE(tf->removePoint(0));
}

// One move of the middle point: the target asked for, whether the range may widen, and the point
// and range expected afterwards.
struct MoveCase
{
    Point to;
    bool widen;
    Point result;
    Range range;
};

// The middle of (-1, -1), (0, 0), (1, 1) in the range -2 ... 2: dragged, it stays between its
// neighbours and inside the range; typed, the range widens but x still stays between the
// neighbours, so the list keeps its order.
TEST(TransferFunction, MovedPointsStayBetweenTheirNeighbours)
{
    // When typed, the range follows the requested target and not the held one: asking for x = 5
    // leaves the point at its neighbour's 1 but still moves the upper x end to 5. A y of -6.5
    // widens the lower end to -7.
    const MoveCase cases[] = {
        {{0.5f, 0.5f}, false, {0.5f, 0.5f}, {-2, 2, -2, 2}},
        {{5, 0}, false, {1, 0}, {-2, 2, -2, 2}},
        {{-5, 0}, false, {-1, 0}, {-2, 2, -2, 2}},
        {{0, 7}, false, {0, 2}, {-2, 2, -2, 2}},
        {{0, -7}, false, {0, -2}, {-2, 2, -2, 2}},
        {{0, 7}, true, {0, 7}, {-2, 2, -2, 7}},
        {{0.25f, -6.5f}, true, {0.25f, -6.5f}, {-2, 2, -7, 2}},
        {{5, 1}, true, {1, 1}, {-2, 5, -2, 2}},
        {{-3, 1}, true, {-1, 1}, {-3, 2, -2, 2}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.to << (c.widen ? " typed" : " dragged"));
        BlockHarness h;
        auto* tf = h.add<TransferFunction>();
        tf->addPoint({0, 0});
        EXPECT_TRUE(tf->movePoint(1, c.to, c.widen));
        EXPECT_EQ(tf->points().at(1), c.result);
        EXPECT_EQ(range(tf), c.range);
    }
    BlockHarness h;
    auto* tf = h.add<TransferFunction>();
    // Index 2 is one past the last point, and a NaN target is refused even when widening is
    // allowed; both leave the points as they were.
    EXPECT_FALSE(tf->movePoint(2, {0, 0}, false));
    EXPECT_FALSE(tf->movePoint(0, {0, NaN}, true));
    EXPECT_EQ(tf->points(), (QList<Point>{{-1, -1}, {1, 1}}));
}

TEST(TransferFunction, RangeWithoutSpanIsRefusedAndANarrowOneWidensToThePoints)
{
    BlockHarness h;
    auto* tf = h.add<TransferFunction>();
    tf->setParams(curve({{0, 0}, {5, 1}}));
    // One span is empty and two are reversed. A single bad axis refuses the whole call, so the
    // valid x ends 0 and 1 of the second range are not taken over either.
    for (const Range& bad : {Range{1, 1, 0, 1}, Range{0, 1, 3, -3}, Range{2, 0, 0, 1}}) {
        EXPECT_FALSE(tf->setRange(bad.xmin, bad.xmax, bad.ymin, bad.ymax)) << bad;
        EXPECT_EQ(range(tf), (Range{-2, 5, -2, 2}));
    }
    // Success does not mean the range is exactly as asked: the point at x = 5 pushes the upper end
    // from 1 back to 5.
    EXPECT_TRUE(tf->setRange(0, 1, 0, 1));
    EXPECT_EQ(range(tf), (Range{0, 5, 0, 1}));
}

TEST(TransferFunction, FindPointPicksTheFirstPointStrictlyWithinTheTolerance)
{
    BlockHarness h;
    auto* tf = h.add<TransferFunction>();
    // Duplicates the first point, so the list is (-1, -1), (-1, -1), (1, 1) and the upper point
    // has index 2.
    tf->addPoint({-1, -1});
    const Point tolerance(0.12f, 0.24f);
    // The second argument is a point one tolerance to the right of and below the first; its
    // distance on each axis tells how far off a hit may be. A distance of 0.125 in x already
    // misses the 0.12.
    const auto find = [&](Point a) { return tf->findPoint(a, Point(a.x + tolerance.x, a.y - tolerance.y)); };
    EXPECT_EQ(find({-1, -1}), 0) << "of two equal points the first";
    EXPECT_EQ(find({-0.9f, -0.8f}), 0);
    EXPECT_EQ(find({1.1f, 1.1f}), 2);
    EXPECT_EQ(find({-1.125f, -1}), -1) << "just beyond the tolerance";
    EXPECT_EQ(find({0, 0}), -1);
}

struct ParamsCase
{
    const char* name;
    QMap<QString, QString> params;
    QList<Point> points;
    Range range;
};

TEST(TransferFunction, ParametersFromFiles)
{
    const QList<Point> defaults{{-1, -1}, {1, 1}};
    // Without a usable count the block keeps its default points and range. With fewer than two
    // points in the file, (0, 0) and (1, 0) are put in. Missing, unreadable or non-finite numbers
    // read as 0, and the points are sorted by x. A huge count ends at the last index that has an x
    // or a y, so 4000000000 yields two points here.
    const ParamsCase cases[] = {
        {"count missing", {{"x0", "5"}}, defaults, {-2, 2, -2, 2}},
        {"count not a number", {{"count", "abc"}, {"x0", "5"}}, defaults, {-2, 2, -2, 2}},
        {"count negative", {{"count", "-1"}}, defaults, {-2, 2, -2, 2}},
        {"no points", {{"count", "0"}}, {{0, 0}, {1, 0}}, {0, 1, 0, 0}},
        {"one point", {{"count", "1"}, {"x0", "5"}, {"y0", "3"}}, {{0, 0}, {1, 0}, {5, 3}}, {0, 5, 0, 3}},
        {"unsorted, bad text",
         {{"count", "3"},
          {"x0", "1"},
          {"y0", "nan"},
          {"x1", "-0.5"},
          {"y1", "x"},
          {"x2", "inf"},
          {"y2", "1.5"},
          {"xmin", "-1"},
          {"xmax", "1"},
          {"ymin", "-1"},
          {"ymax", "1"}},
         {{-0.5f, 0}, {0, 1.5f}, {1, 0}},
         {-1, 1, -1, 2}},
        {"gap in the pairs", {{"count", "3"}, {"x0", "-1"}, {"x2", "1"}}, {{-1, 0}, {0, 0}, {1, 0}}, {-1, 1, 0, 0}},
        {"count beyond the pairs",
         {{"count", "4000000000"}, {"x0", "-1"}, {"y1", "2"}},
         {{-1, 0}, {0, 2}},
         {-1, 0, 0, 2}},
    };
    for (const ParamsCase& c : cases) {
        SCOPED_TRACE(c.name);
        BlockHarness h;
        auto* tf = h.add<TransferFunction>();
        tf->setParams(c.params);
        EXPECT_EQ(tf->points(), c.points);
        EXPECT_EQ(range(tf), c.range);
    }
}

TEST(TransferFunction, SavesEveryPointAndTheRange)
{
    BlockHarness h;
    auto* tf = h.add<TransferFunction>();
    EXPECT_EQ(tf->saveParams(),
              (QMap<QString, QString>{{"count", "2"},
                                      {"xmin", "-2"},
                                      {"xmax", "2"},
                                      {"ymin", "-2"},
                                      {"ymax", "2"},
                                      {"x0", "-1"},
                                      {"y0", "-1"},
                                      {"x1", "1"},
                                      {"y1", "1"}}));
    tf->addPoint({0.1234567f, 7.5f});
    auto* copy = h.add<TransferFunction>();
    copy->setParams(tf->saveParams());
    // The saved text has six significant digits, so 0.1234567 returns as 0.123457; y = 7.5 had
    // already widened the upper end to 8.
    EXPECT_EQ(copy->points(), (QList<Point>{{-1, -1}, {0.123457f, 7.5f}, {1, 1}}));
    EXPECT_EQ(range(copy), (Range{-2, 2, -2, 8}));
}

TEST(TransferFunction, ExampleProgramLoadsItsCharacteristic)
{
    QFile file(QStringLiteral(TESVIEW_EXAMPLES "/transfer.tsn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    BlockHarness h;
    ASSERT_TRUE(h.loadXml(file.readAll()));
    TransferFunction* tf = nullptr;
    // Keeps the first block of this type and passes over later ones.
    for (Node* n : h.state().nodeList())
        tf = tf ? tf : dynamic_cast<TransferFunction*>(n);
    ASSERT_NE(tf, nullptr);
    EXPECT_EQ(tf->numPoints(), 4);
    h.step(3);
    EXPECT_FLOAT_EQ(BlockHarness::output(tf), 0.5f);
}

} // namespace
