// The signal generator: its ladders, the waveforms at known phases, the clock-driven output,
// parameters from files, the preview's geometry and settings changed whole while a cycle reads.

#include "blocks/siggen.h"
#include "blocks/siggenplotter.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Time shown to the generator, in microseconds. It is a global because the clock is handed over as
// a plain function, which cannot capture a local variable.
int64_t fakeMicroseconds = 0;
int64_t fakeClock()
{
    return fakeMicroseconds;
}

// The ladder runs 1, 2, 5 in each decade, so three indexes make a factor of ten: index 4 is 2 and
// index 7 is 20. Negative indexes go on downwards in the same way, index -1 being a tenth of index
// 2, 0.05.
TEST(Siggen, AmplitudeLadderContinuesBothWaysWithinItsTable)
{
    const struct
    {
        int index;
        float amplitude;
    } cases[] = {{0, 0.1f},  {1, 0.2f},  {2, 0.5f},   {3, 1},      {4, 2},      {5, 5},
                 {6, 10},    {7, 20},    {8, 50},     {9, 100},    {10, 200},   {11, 500},
                 {12, 1000}, {13, 2000}, {-1, 0.05f}, {-2, 0.02f}, {-3, 0.01f}, {-4, 0.005f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SiggenSettings::amplitudeAt(c.index), c.amplitude) << c.index;
    // The loop above tolerates a few units in the last place; these two indexes must give the
    // float literal exactly.
    EXPECT_EQ(SiggenSettings::amplitudeAt(0), 0.1f);
    EXPECT_EQ(SiggenSettings::amplitudeAt(7), 20.0f);
}

TEST(Siggen, FrequencyLadderSetsPeriodAndPulseSteps)
{
    // The period is 1000 / hertz in milliseconds. The largest number of pulse steps keeps the
    // pulse one step short of the period: at 2 Hz, 500 / 100 - 1 = 4, and at 25 Hz, 40 / 20 - 1 =
    // 1.
    const struct
    {
        float hertz, period;
        int step;
        unsigned maxSteps;
    } rows[] = {{0.1f, 10000, 1000, 9}, {0.2f, 5000, 500, 9}, {0.5f, 2000, 200, 9}, {1, 1000, 100, 9},
                {2, 500, 100, 4},       {5, 200, 20, 9},      {10, 100, 20, 4},     {25, 40, 20, 1}};
    SiggenSettings s;
    for (unsigned i = 0; i < 8; ++i) {
        s.setFreqIndex(i);
        EXPECT_EQ(s.frequency, rows[i].hertz) << i;
        EXPECT_EQ(s.period, rows[i].period) << i;
        EXPECT_EQ(s.pwStep, rows[i].step) << i;
        EXPECT_EQ(s.pwMaxSteps, rows[i].maxSteps) << i;
    }
    s.setFreqIndex(8); // beyond the ladder: the 25 Hz row stays
    EXPECT_EQ(s.frequency, 25.0f);
    EXPECT_EQ(s.period, 40.0f);
}

TEST(Siggen, PhaseIsTheElapsedTimeModuloThePeriod)
{
    // Elapsed time and phase are milliseconds, and the fraction is dropped: 1999.9 is still phase
    // 1999, while 12345.6 becomes 12345 - 6 * 2000 = 345.
    const struct
    {
        float elapsed;
        unsigned phase;
    } cases[] = {{0, 0}, {1999.9f, 1999}, {2000, 0}, {2000.5f, 0}, {4100.7f, 100}, {12345.6f, 345}};
    for (const auto& c : cases)
        EXPECT_EQ(Siggen::phaseAt(c.elapsed, 2000), c.phase) << c.elapsed;
}

TEST(Siggen, WaveformsOfTheDefaultBlockAtKnownPhases)
{
    const SiggenSettings s; // amplitude 20, 0.5 Hz, pulse 200 ms
    // The square is high while the phase is below the pulse width, so 199 is the last high
    // millisecond. The ramp climbs from 0 to the amplitude, 20 * 500 / 2000 = 5, and the sine
    // swings by half the amplitude to either side, hence its peak of 10 at a quarter period.
    const struct
    {
        int wave;
        unsigned phase;
        float out;
    } cases[] = {
        {Siggen::SQUARE, 0, 20},
        {Siggen::SQUARE, 199, 20},
        {Siggen::SQUARE, 200, 0},
        {Siggen::SQUARE, 1999, 0},
        {Siggen::RAMP, 0, 0},
        {Siggen::RAMP, 1, 0.0099999998f},
        {Siggen::RAMP, 500, 5},
        {Siggen::RAMP, 1000, 10},
        {Siggen::RAMP, 1999, 19.9899998f},
        {Siggen::SINE, 0, 0},
        {Siggen::SINE, 250, 7.071063f},
        {Siggen::SINE, 500, 10},
        {Siggen::SINE, 1000, 2.6536e-05f},
        {Siggen::SINE, 1500, -10},
        {Siggen::SINE, 1999, -0.0314689f},
        {7, 123, 42}, // an unknown wave keeps its output
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << " phase " << c.phase);
        // The last argument is the previous output, which only the unknown wave returns. The
        // tolerance is finer than the 2.65e-05 left at half a period, so a more exact pi would
        // fail that row.
        EXPECT_NEAR(Siggen::sample(c.wave, s, c.phase, 42), c.out, 2e-6);
    }
    EXPECT_NE(Siggen::sample(Siggen::SINE, s, 1000, 0), 0.0f) << "the sine turns with 6.28318, not two pi";
}

// The output follows the clock from the program's start, not the cycle count.
TEST(Siggen, OutputRunsOnTheClockFromTheStart)
{
    struct Case
    {
        unsigned short wave;
        int amp;
        unsigned freq;
        QList<int> elapsedMs;
        QList<float> outputs;
    };
    // Frequency index 7 is 25 Hz, a period of 40 ms, and the new block's single pulse step is 20
    // ms there: high at 0, low at 20 and 39, high again at 40. Index 3 gives the sine amplitude 1
    // and 1 Hz, so it reaches 0.5 after 250 ms.
    const Case cases[] = {
        {Siggen::SQUARE, 7, 7, {0, 20, 39, 40, 60}, {20, 0, 0, 20, 0}},
        {Siggen::SINE, 3, 3, {0, 250, 750, 1250}, {0, 0.5f, -0.5f, 0.5f}},
        {Siggen::RAMP, 7, 2, {1000, 2000, 2500}, {10, 0, 5}},
    };
    for (const Case& c : cases) {
        BlockHarness h;
        auto* gen = h.add<Siggen>(c.wave);
        gen->setClock(fakeClock);
        gen->setAmpIndex(c.amp);
        gen->setFreqIndex(c.freq);
        // The start lies at one second instead of zero, so an output that forgot to subtract the
        // start time would show a wrong phase. The time has to be set before start().
        fakeMicroseconds = 1000000;
        h.start();
        for (int i = 0; i < c.elapsedMs.size(); ++i) {
            fakeMicroseconds = 1000000 + int64_t(c.elapsedMs[i]) * 1000;
            h.step();
            EXPECT_NEAR(BlockHarness::output(gen), c.outputs[i], 1e-5) << c.wave << " at " << c.elapsedMs[i];
        }
    }
}

TEST(Siggen, ParametersFromFiles)
{
    // Pulse width is the slider value times the step of the frequency, so 3 steps at 0.1 Hz are 3
    // * 1000 ms. It is not held to the largest step count: in the last row 2147483647 * 200 wraps
    // to 4294967096.
    const struct
    {
        QMap<QString, QString> params;
        float amplitude, frequency;
        unsigned pulseWidth;
    } cases[] = {
        {{{"ampSliderValue", "7"}, {"freqSliderValue", "2"}, {"pwSliderValue", "1"}}, 20, 0.5f, 200},
        {{{"other", "1"}}, 0.1f, 0.1f, 0}, // missing keys read as 0
        {{{"ampSliderValue", "-1"}, {"freqSliderValue", "x"}, {"pwSliderValue", "3"}}, 0.05f, 0.1f, 3000},
        {{{"ampSliderValue", "13"}, {"freqSliderValue", "7"}, {"pwSliderValue", "1"}}, 2000, 25, 20},
        // Ends of int: no overflow, an amplitude far below the ladder, the pulse width modulo 2^32.
        {{{"ampSliderValue", "-2147483648"}, {"freqSliderValue", "2147483647"}, {"pwSliderValue", "2147483647"}},
         0,
         0.5f, // kept from the new block
         uint32_t(2147483647LL * 200)},
    };
    for (const auto& c : cases) {
        BlockHarness h;
        auto* gen = h.add<Siggen>();
        gen->setParams(c.params);
        const SiggenSettings s = gen->settings();
        EXPECT_FLOAT_EQ(s.amplitude, c.amplitude);
        EXPECT_EQ(s.frequency, c.frequency);
        EXPECT_EQ(s.pulseWidth, c.pulseWidth);
        // Compares what two blocks save, not the input texts, since a text such as "x" is not
        // saved as it was read.
        auto* copy = h.add<Siggen>();
        copy->setParams(gen->saveParams());
        EXPECT_EQ(copy->saveParams(), gen->saveParams());
    }
    BlockHarness h;
    EXPECT_EQ(h.add<Siggen>()->saveParams(),
              (QMap<QString, QString>{{"ampSliderValue", "7"}, {"freqSliderValue", "2"}, {"pwSliderValue", "1"}}));
}

TEST(Siggen, PreviewGeometry)
{
    BlockHarness h;
    auto* gen = h.add<Siggen>();
    SiggenPlotter plotter(nullptr, gen);
    plotter.resize(200, 120);
    plotter.refreshPixmap();
    // The expected lines lie 15 pixels inside the plot rectangle: the high line at 10 + 15, the
    // low line at 99 - 15 and the end of the period at 189 - 15.
    EXPECT_EQ(plotter.plotRect(), QRect(35, 10, 155, 90));
    EXPECT_EQ(plotter.periodX(), 174);
    EXPECT_EQ(plotter.lowY(), 84);
    EXPECT_EQ(plotter.highY(), 25);
    EXPECT_EQ(plotter.pixmap().size(), QSize(200, 120));
    const struct
    {
        float t, v;
        QPoint pixel;
    } cases[] = {{0, 20, {35, 25}}, {200, 20, {48, 25}}, {200, 0, {48, 84}}, {2000, 0, {174, 84}}};
    // Time 0 maps to x = 35 and one period to 174, so 200 of 2000 ms is 35 + 13.9, near 48. Only x
    // has a pixel of tolerance for rounding.
    for (const auto& c : cases) {
        const QPoint p = plotter.value2pixel(c.t, c.v);
        EXPECT_NEAR(p.x(), c.pixel.x(), 1) << c.t << "," << c.v;
        EXPECT_EQ(p.y(), c.pixel.y()) << c.t << "," << c.v;
    }
    // An amplitude index far off the ladder makes the amplitude 0; the preview still draws.
    gen->setAmpIndex(-400);
    gen->setPwSteps(2147483647);
    plotter.refreshPixmap();
    // With amplitude 0 there is no scale to divide by, so a value of 1 falls on the low line too.
    // The far time below would give an x beyond int and is held at 1000000.
    EXPECT_EQ(plotter.value2pixel(0, 1).y(), 84);
    EXPECT_EQ(plotter.value2pixel(1e12f, 0).x(), 1000000);
}

// One cycle never sees a period of one frequency with the pulse width of another.
TEST(Siggen, SettingsChangeWholeWhileACycleReads)
{
    BlockHarness h;
    auto* gen = h.add<Siggen>();
    // Four steps make the pulse width differ between the two frequencies: 400 ms at index 3 and 80
    // ms at index 6. The settings before the first write satisfy the check as well, with 800 ms of
    // 2000.
    gen->setPwSteps(4);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i)
            gen->setFreqIndex(i % 2 ? 3u : 6u);
        done = true;
    });
    int torn = 0;
    while (!done) {
        // All fields are compared within one copy; calling settings() for each field could mix two
        // writes and count a tear that never happened.
        const SiggenSettings s = gen->settings();
        torn += s.pulseWidth != unsigned(4 * s.pwStep) || s.period != 1000.0f / s.frequency;
    }
    writer.join();
    EXPECT_EQ(torn, 0);
}

} // namespace
