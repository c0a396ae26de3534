// The scope block: its ladders and labels, sampling on an injected clock, the edge trigger,
// parameters from files (indexes held to the ladders), and the plotter's pixel mapping.

#include "blocks/scope/plotter.h"
#include "blocks/scope/scope.h"
#include "blocks/siggen.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>

#include <cmath>
#include <limits>

namespace {

int64_t fakeMicroseconds = 0;
int64_t fakeClock()
{
    return fakeMicroseconds;
}

class ScopeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scope = h.add<Scope>();
        scope->setClock(fakeClock);
        fakeMicroseconds = 5000000;
    }
    // One 20-ms cycle with the inputs given.
    void cycle(float i1, float i2 = 0, float i3 = 0)
    {
        BlockHarness::setInputs(scope, i1, i2, i3);
        h.step();
        fakeMicroseconds += 20000;
    }
    QList<PlotPoint> recording(unsigned ch, unsigned n) const
    {
        QList<PlotPoint> points;
        for (unsigned slot = 0; slot < n; ++slot)
            points.append(scope->channel(ch).samples.at(slot));
        return points;
    }

    BlockHarness h;
    Scope* scope = nullptr;
};

TEST_F(ScopeTest, LaddersAndLabels)
{
    const int msPerDiv[] = {500000, 200000, 100000, 50000, 20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20};
    const char* timeLabels[] = {"500s", "200s", "100s",  "50s",   "20s",   "10s",  "5s",
                                "2s",   "1s",   "500ms", "200ms", "100ms", "50ms", "20ms"};
    const char* yLabels[] = {"0.1", "0.2", "0.5", "1", "2", "5", "10", "20", "50", "100", "200", "500", "1000", "2000"};
    QMap<QString, QString> params = scope->saveParams();
    for (int i = 0; i <= 13; ++i) {
        params["timeScaleDialValue"] = QString::number(i);
        params["scaleYdialValue1"] = QString::number(i);
        scope->setParams(params);
        EXPECT_EQ(scope->msPerDiv(), msPerDiv[i]);
        EXPECT_EQ(scope->timeScaleString(), timeLabels[i]);
        EXPECT_EQ(scope->yScaleString(1), yLabels[i]);
    }
    EXPECT_EQ(Scope::yScaleAt(0), 0.1f);
    EXPECT_EQ(Scope::channelColor(1), QColor(0, 128, 0));
}

// The buttons and files only ever reach 0 .. 13: a scale of 0 would divide the plot by zero.
TEST_F(ScopeTest, StepsAndFileIndexesStayOnTheLadders)
{
    const struct
    {
        const char* stored;
        int yIndex, timeIndex;
    } cases[] = {{"-1", 0, 0}, {"-3", 0, 0}, {"14", 13, 13}, {"18", 13, 13}, {"99999", 13, 13}, {"", 0, 0}};
    for (const auto& c : cases) {
        QMap<QString, QString> params = scope->saveParams();
        params["scaleYdialValue0"] = c.stored;
        params["timeScaleDialValue"] = c.stored;
        scope->setParams(params);
        EXPECT_EQ(scope->channel(0).scaleIndex, c.yIndex) << c.stored;
        EXPECT_EQ(scope->timeScaleIndex(), c.timeIndex) << c.stored;
        EXPECT_GT(scope->channel(0).yScale, 0);
        EXPECT_GT(scope->msPerDiv(), 0);
    }
    scope->setParams({{"scaleYdialValue0", "13"}, {"timeScaleDialValue", "13"}});
    int emitted = 0;
    QObject::connect(scope, &Scope::timescaleChanged, [&] { ++emitted; });
    scope->increaseTimeScale(); // at 13 already
    scope->increaseScaleY(0);
    EXPECT_EQ(scope->timeScaleIndex(), 13);
    EXPECT_EQ(scope->channel(0).scaleIndex, 13);
    scope->decreaseTimeScale();
    EXPECT_EQ(emitted, 1);
    for (int i = 0; i < 20; ++i) {
        scope->decreaseTimeScale();
        scope->decreaseScaleY(0);
    }
    EXPECT_EQ(scope->timeScaleIndex(), 0);
    EXPECT_EQ(scope->channel(0).scaleIndex, 0);
    EXPECT_EQ(emitted, 13);
}

TEST_F(ScopeTest, ParametersOfAFreshBlockAndFromFiles)
{
    QMap<QString, QString> fresh{{"timeScaleDialValue", "11"}, {"timeShown", "0"}};
    for (const char* ch : {"0", "1", "2"}) {
        const QString n = QString::fromLatin1(ch);
        fresh.insert({{"channelEnable" + n, "1"},
                      {"triggerPoint" + n, "-1"},
                      {"scaleYdialValue" + n, "2"},
                      {"positionYsliderValue" + n, "0"},
                      {"trigger" + n, "0"},
                      {"triggerSliderValue" + n, "0"},
                      {"paramsShown" + n, "0"}});
    }
    EXPECT_EQ(scope->saveParams(), fresh);

    scope->setParams({{"positionYsliderValue1", "5"}, {"triggerSliderValue1", "-3"}, {"paramsShown2", "7"}});
    EXPECT_EQ(scope->channel(1).yOffset, 0.5f);
    EXPECT_EQ(scope->channel(1).triggerLevel, -0.3f);
    EXPECT_FALSE(scope->channel(0).enable) << "missing keys read as 0, not the new block's values";
    EXPECT_TRUE(scope->channel(2).paramsShown);
    EXPECT_EQ(scope->msPerDiv(), 500000);
    auto* copy = h.add<Scope>();
    copy->setParams(scope->saveParams());
    EXPECT_EQ(copy->saveParams(), scope->saveParams());
}

// At 20-ms cycles: every cycle from the second on at 100 ms per division, every fifth at 1 s.
TEST_F(ScopeTest, SamplesAtATenthOfADivision)
{
    for (int i = 1; i <= 4; ++i)
        cycle(float(i));
    EXPECT_EQ(scope->channel(0).samples.current().value, 4);
    const QList<PlotPoint> fast = recording(0, 4);
    EXPECT_EQ(fast[0].value, 2);
    EXPECT_EQ(fast[0].msecs, 20);
    EXPECT_EQ(fast[2].value, 4);
    EXPECT_EQ(fast[3].msecs, -1);

    h.stop();
    QMap<QString, QString> params = scope->saveParams();
    params["timeScaleDialValue"] = "8";
    scope->setParams(params);
    for (int i = 1; i <= 11; ++i)
        cycle(float(i));
    const QList<PlotPoint> slow = recording(0, 3);
    EXPECT_EQ(slow[0].value, 6);
    EXPECT_EQ(slow[0].msecs, 100);
    EXPECT_EQ(slow[1].value, 11);
    EXPECT_EQ(slow[2].msecs, -1);

    fakeMicroseconds -= 1000000; // a clock a second behind: no interval below 0
    for (int i = 12; i <= 22; ++i)
        cycle(float(i));
    const QList<PlotPoint> after = recording(0, 4);
    EXPECT_EQ(after[2].value, 17);
    EXPECT_EQ(after[2].msecs, 100);
    EXPECT_EQ(after[3].value, 22);
}

// Rising at level 0.3 division, offset 0, 0.5 per division: L = 0.15 in input units.
TEST_F(ScopeTest, EdgeTriggerAgainstTheNewestStoredSample)
{
    const float L = 0.150000006f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        int mode;
        float before, after;
        bool fires;
    } cases[] = {
        {Scope::RISING, 0.1f, 0.2f, true},   {Scope::RISING, L, 0.2f, true},    {Scope::RISING, 0.1f, L, false},
        {Scope::RISING, 0.2f, 0.1f, false},  {Scope::RISING, nan, 0.2f, false}, {Scope::RISING, 0.1f, nan, false},
        {Scope::FALLING, 0.2f, 0.1f, true},  {Scope::FALLING, L, 0.1f, true},   {Scope::FALLING, 0.2f, L, false},
        {Scope::FALLING, 0.1f, 0.2f, false}, {Scope::OFF, 0.1f, 0.2f, false},   {Scope::OFF, 0.2f, 0.1f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << ": " << c.before << " -> " << c.after);
        h.stop();
        scope->setTriggerSteps(0, 3);
        scope->channel(0).trigger = Scope::OFF;
        cycle(c.before);
        cycle(c.before); // stored
        scope->channel(0).trigger = c.mode;
        cycle(c.after);
        EXPECT_EQ(scope->channel(0).triggerPoint, c.fires ? 0 : -1);
        // A trigger empties the recording; the crossing value is its first sample.
        const QList<PlotPoint> r = recording(0, 2);
        if (c.fires) {
            EXPECT_EQ(r[0].value, c.after);
            EXPECT_EQ(r[1].msecs, -1);
        }
    }
    scope->channel(0).trigger = Scope::OFF;
    cycle(0);
    EXPECT_EQ(scope->channel(0).triggerPoint, -1) << "switched off, the channel runs free again";
}

// The widget of the worked example: 300 x 200, a fresh block at 100 ms and 0.5 per division.
TEST_F(ScopeTest, PlotterMapsValuesAndTimesToPixels)
{
    Plotter plotter(nullptr, scope);
    plotter.resize(300, 200);
    plotter.refreshPixmap();
    EXPECT_EQ(plotter.plotRect(), QRect(21, 2, 258, 186));
    EXPECT_EQ(plotter.yCentre(), 94);
    EXPECT_FLOAT_EQ(plotter.xFactor(), 0.258f);
    EXPECT_FLOAT_EQ(plotter.yFactor(0), 37.2f);
    const struct
    {
        float value;
        int row;
    } rows[] = {{0, 94},
                {1, 56},
                {-1, 131},
                {0.25f, 84},
                {2.5f, 2},
                {3, 2},
                {-3, 187},
                {std::numeric_limits<float>::infinity(), 2},
                {std::numeric_limits<float>::quiet_NaN(), 94}};
    for (const auto& r : rows)
        EXPECT_EQ(plotter.yValue2pixel(0, r.value), r.row) << r.value;
    EXPECT_EQ(plotter.legend(), "C0:0.5 C1:0.5 C2:0.5 T:100ms");

    plotter.resize(100, 100);
    plotter.refreshPixmap();
    EXPECT_EQ(plotter.plotRect(), QRect(21, 2, 58, 86));
}

TEST_F(ScopeTest, PlotterCurvesStopAtTheEdgesAndAtTheEndOfTheRecording)
{
    Plotter plotter(nullptr, scope);
    plotter.resize(300, 200);
    EXPECT_TRUE(plotter.curve(0).isEmpty()) << "nothing recorded yet";
    for (int i = 0; i < 4; ++i)
        cycle(1);
    plotter.refreshPixmap();
    EXPECT_EQ(plotter.curve(0), QPolygon({{278, 56}, {273, 56}, {273, 56}, {268, 56}, {268, 56}, {263, 56}}))
        << "three samples, and no drop to an empty slot";
    h.stop();
    for (int i = 0; i < 202; ++i)
        cycle(i % 2 ? 1.0f : 0.0f);
    plotter.refreshPixmap();
    // Free-running: newest at the right edge, 20 ms at 5.16 pixels, cut at the left edge, which
    // 50 intervals reach (a second over 10 divisions of 100 ms).
    const QPolygon free = plotter.curve(0);
    ASSERT_EQ(free.size(), 1 + 2 * 50);
    EXPECT_EQ(free.first(), QPoint(278, 56));
    EXPECT_EQ(free[1].x(), 273);
    EXPECT_EQ(free[2 * 49 - 1].x(), 25);
    EXPECT_EQ(free.last().x(), 21);

    // Ten steps of offset move the curve up one division (18 pixels at 37.2 per unit).
    for (int i = 0; i < 10; ++i)
        scope->setPositionSteps(0, scope->channel(0).positionSteps + 1);
    plotter.refreshPixmap();
    EXPECT_EQ(plotter.curve(0).first(), QPoint(278, 56 - 18));

    // Triggered: from the left edge forward, cut at the right edge although more samples follow.
    scope->setPositionSteps(0, 0);
    scope->channel(0).triggerPoint = 0;
    const QPolygon triggered = plotter.curve(0);
    EXPECT_EQ(triggered.first().x(), 21);
    EXPECT_EQ(triggered.last().x(), 278);
    EXPECT_LT(triggered.size(), 1 + 2 * 199);
}

namespace {

// The columns of the plot's frame and vertical grid lines, read from its picture along a row just
// below the frame's top, where no curve runs.
QList<int> gridColumns(const QImage& picture, int row, QColor background)
{
    QList<int> columns;
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixelColor(x, row) != background)
            columns << x;
    }
    return columns;
}

// Where the curve of a colour crosses a row: the middle of each run of its pixels, left to right.
QList<double> crossings(const QImage& picture, int row, QColor colour)
{
    QList<double> middles;
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixelColor(x, row) != colour)
            continue;
        const int first = x;
        while (x + 1 < picture.width() && picture.pixelColor(x + 1, row) == colour)
            ++x;
        middles << (first + x + 1) / 2.0;
    }
    return middles;
}

} // namespace

// A square wave seen on the plot, at time bases whose samples come every cycle and at sizes whose
// divisions hold no whole number of pixels per sample: each edge lies where its time falls on the
// divisions the picture shows, within a pixel, over the whole width. Free-running, the edges are
// measured from the newest; triggered on the rising edge, the falling one from the left frame.
TEST_F(ScopeTest, TheSquareWavesEdgesFallOnTheirTimesAgainstTheDivisions)
{
    const struct
    {
        int timeIndex;
        int cycleMs;
        int halfPeriodMs; // a whole number of cycles
    } bases[] = {
        {10, 20, 500},                    // 200 ms per division, 1 Hz: the example's square
        {11, 20, 200},                    // 100 ms: the cycle is slower than a tenth of a division
        {10, 30, 300},                    // a slower program
        {9, 50, 1000},                    // 500 ms
        {8, 100, 1500}, {5, 2000, 20000}, // 10 s
    };
    for (const auto& b : bases) {
        for (const int width : {300, 437, 640, 1013}) {
            SCOPED_TRACE(testing::Message()
                         << "time index " << b.timeIndex << ", cycle " << b.cycleMs << " ms, widget width " << width);
            for (const bool triggered : {false, true}) {
                h.stop();
                QMap<QString, QString> params = scope->saveParams();
                params["timeScaleDialValue"] = QString::number(b.timeIndex);
                scope->setParams(params);
                scope->channel(0).trigger = triggered ? Scope::RISING : Scope::OFF;
                scope->setTriggerSteps(0, 0);
                const int msPerDiv = scope->msPerDiv();
                // Past ten divisions, ending halfway through a low half, so that a triggered
                // recording holds a whole high half and its falling edge.
                const int halves = 2 * (10 * msPerDiv / (2 * b.halfPeriodMs) + 1) + 1;
                const int cycles = (halves * b.halfPeriodMs + b.halfPeriodMs / 2) / b.cycleMs;
                for (int i = 0; i <= cycles; ++i) {
                    const int t = i * b.cycleMs;
                    BlockHarness::setInputs(scope, (t / b.halfPeriodMs) % 2 ? -1.0f : 1.0f);
                    h.step();
                    fakeMicroseconds += int64_t(b.cycleMs) * 1000;
                }

                Plotter plotter(nullptr, scope);
                // A grid that stands out from the background, as in most desktops' colours.
                QPalette colours = plotter.palette();
                colours.setColor(QPalette::Dark, QColor(100, 100, 100));
                plotter.setPalette(colours);
                plotter.resize(width, 200);
                plotter.refreshPixmap();
                const QImage picture = plotter.grab().toImage();
                const QRect plot = plotter.plotRect();
                const QList<int> grid = gridColumns(picture, plot.top() + 1, plotter.palette().window().color());
                ASSERT_EQ(grid.size(), 11);
                const double division = (grid.last() - grid.first()) / 10.0;
                const double halfPeriod = b.halfPeriodMs * division / msPerDiv;
                // Between the levels of 1 and -1, off the centre's grid line.
                // A level cut at the left frame steps there: no edge of the wave.
                QList<double> edges = crossings(picture, plot.center().y() + 5, Scope::channelColor(0));
                edges.removeIf([&](double x) { return x < grid.first() + 2; });
                if (triggered) {
                    ASSERT_EQ(edges.size(), 1);
                    EXPECT_NEAR(edges.first() - grid.first(), halfPeriod, 1.0);
                    continue;
                }
                ASSERT_GE(edges.size(), int(10 * division / halfPeriod));
                for (int k = 1; k < edges.size(); ++k)
                    EXPECT_NEAR(edges.last() - edges[edges.size() - 1 - k], k * halfPeriod, 1.0) << "edge " << k;
            }
        }
    }
}

// The example program: the sine on channel 1 triggers on its rising edge, so every recording
// starts with the sine's first positive sample; the square runs free on channel 2.
TEST(ScopeExample, SineTriggersOnItsRisingEdge)
{
    QFile file(QStringLiteral(TESVIEW_EXAMPLES "/siggen_scope.tsn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    BlockHarness h;
    ASSERT_TRUE(h.loadXml(file.readAll()));
    Scope* scope = nullptr;
    for (Node* n : h.state().nodeList()) {
        if (auto* gen = dynamic_cast<Siggen*>(n))
            gen->setClock(fakeClock);
        if (auto* s = dynamic_cast<Scope*>(n))
            scope = s;
    }
    ASSERT_NE(scope, nullptr);
    scope->setClock(fakeClock);
    fakeMicroseconds = 0;
    h.start();
    for (int cycle = 0; cycle < 120; ++cycle) {
        h.step();
        fakeMicroseconds += 20000;
    }
    EXPECT_EQ(scope->channel(0).triggerPoint, 0);
    EXPECT_EQ(scope->channel(1).triggerPoint, -1);
    const PlotPoint first = scope->channel(0).samples.at(0);
    EXPECT_GT(first.value, 0);
    EXPECT_LT(first.value, 0.7f) << "one 20-ms step up a sine of amplitude 5 at 1 Hz";
    EXPECT_GT(scope->channel(0).samples.at(5).value, first.value);
    EXPECT_EQ(scope->channel(1).samples.current().value, 0) << "the square is low 300 ms into each second";
}

} // namespace
