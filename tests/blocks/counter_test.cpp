// Counter and time blocks: edge counting, reset, settings kept in files, and the time block on a
// clock the test steps by hand.

#include "blocks/counter.h"
#include "blocks/time.h"
#include "support/blockharness.h"
#include "support/waitfor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

struct Edges
{
    bool rising, falling;
};

// Runs a new counter over the inputs, one cycle each, so output i belongs to input i. A reset list
// that is shorter than the inputs, or empty, reads as 0 past its end.
QList<float> countOver(Counter::SubType subType, Edges edges, const QList<float>& inputs,
                       const QList<float>& resets = {})
{
    BlockHarness h;
    auto* counter = h.add<Counter>(subType);
    counter->setCountOnRisingEdge(edges.rising);
    counter->setCountOnFallingEdge(edges.falling);
    QList<float> outputs;
    for (int i = 0; i < inputs.size(); ++i) {
        BlockHarness::setInputs(counter, inputs[i], resets.value(i, 0));
        h.step();
        outputs.append(BlockHarness::output(counter));
    }
    return outputs;
}

TEST(Counter, CountsTheChosenEdges)
{
    // Rising edges lie at indices 1 and 4 and the only falling edge at index 3. Counting both
    // therefore steps at 1, 3 and 4, which gives 0, 1, 1, 2, 3.
    const QList<float> inputs{0, 1, 1, 0, 1};
    EXPECT_EQ(countOver(Counter::UP, {true, false}, inputs), (QList<float>{0, 1, 1, 1, 2}));
    EXPECT_EQ(countOver(Counter::UP, {true, true}, inputs), (QList<float>{0, 1, 1, 2, 3}));
    EXPECT_EQ(countOver(Counter::UP, {false, true}, inputs), (QList<float>{0, 0, 0, 1, 1}));
    EXPECT_EQ(countOver(Counter::DOWN, {true, false}, inputs), (QList<float>{0, -1, -1, -1, -2}));
    // An input is true from 0.5 up, so this sequence holds two rising edges.
    EXPECT_EQ(countOver(Counter::UP, {true, false}, {0.49f, 0.5f, 0.49f, 0.5f}), (QList<float>{0, 1, 1, 2}));
}

// While "Reset" holds, the input counts as false: an input still true on release counts once.
TEST(Counter, ResetHoldsZeroAndReleaseCountsAStillTrueInput)
{
    // The first 1 already counts, since the previous input starts false. The reset in the third
    // cycle gives 0, the fourth cycle sees false turn to true and gives 1, and the last edge makes
    // it 2.
    EXPECT_EQ(countOver(Counter::UP, {true, false}, {1, 1, 1, 1, 0, 1}, {0, 0, 1, 0, 0, 0}),
              (QList<float>{1, 1, 0, 1, 1, 2}));
    EXPECT_EQ(countOver(Counter::UP, {true, false}, {1, 0, 1}, {1, 1, 1}), (QList<float>{0, 0, 0}));
}

TEST(Counter, ResetOnStartDecidesWhetherARestartKeepsTheCount)
{
    for (const bool resetOnStart : {true, false}) {
        SCOPED_TRACE(resetOnStart);
        BlockHarness h;
        auto* counter = h.add<Counter>();
        counter->setResetOnStart(resetOnStart);
        BlockHarness::setInput(counter, 0, 1);
        h.step();
        h.stop();
        // A still true input could count again after the restart and give 1 in both cases, which
        // would hide the reset.
        BlockHarness::setInput(counter, 0, 0);
        // There is no explicit start() after the stop; the program starts again within this step.
        h.step();
        EXPECT_EQ(BlockHarness::output(counter), resetOnStart ? 0 : 1);
    }
}

TEST(Counter, SettingsTravelThroughTheFileButNotTheCount)
{
    BlockHarness h;
    auto* counter = h.add<Counter>(Counter::DOWN);
    counter->setResetOnStart(false);
    counter->setCountOnFallingEdge(true);
    // Brings the count to -1 before saving, so that the 0 expected after loading tells a new count
    // from a stored one.
    BlockHarness::setInput(counter, 0, 1);
    h.step();
    ASSERT_EQ(BlockHarness::output(counter), -1);

    BlockHarness loaded;
    ASSERT_TRUE(loaded.loadXml(h.state().toXml()));
    // The cast relies on the counter being the only block in the saved program.
    auto* copy = static_cast<Counter*>(loaded.state().nodeList().first());
    EXPECT_FALSE(copy->resetOnStart());
    EXPECT_TRUE(copy->countOnRisingEdge());
    EXPECT_TRUE(copy->countOnFallingEdge());
    // Falling edges count here too, but the previous input starts false, so a first 0 is no edge
    // and the output shows the bare starting count.
    BlockHarness::setInput(copy, 0, 0);
    loaded.step();
    EXPECT_EQ(BlockHarness::output(copy), 0) << "a loaded counter starts at 0";
}

TEST(Counter, MissingOrUnreadableFlagsAreOff)
{
    BlockHarness h;
    auto* counter = h.add<Counter>();
    // The map replaces all three flags: the missing rising flag goes off although a new counter
    // has it on, "yes" is no number and reads as off, and "7" reads as on but is saved as "1".
    counter->setParams({{"countOnFallingEdge", "7"}, {"resetOnStart", "yes"}});
    EXPECT_FALSE(counter->countOnRisingEdge());
    EXPECT_TRUE(counter->countOnFallingEdge());
    EXPECT_FALSE(counter->resetOnStart());
    EXPECT_EQ(counter->saveParams(),
              (QMap<QString, QString>{{"countOnRisingEdge", "0"}, {"countOnFallingEdge", "1"}, {"resetOnStart", "0"}}));
}

// ---- time ------------------------------------------------------------------------------------

int64_t fakeMicroseconds = 0;

// The block's clock in the first time test. It moves only when the test adds to the count, so
// every expected output is exact.
int64_t fakeClock()
{
    return fakeMicroseconds;
}

TEST(Time, MillisecondsSinceStartOrTheLastReset)
{
    BlockHarness h;
    auto* time = h.add<Time>();
    time->setClock(fakeClock);
    // Set before the start, which takes it as the origin. The first step reads 6,000,000, so the
    // block shows 1,000,000 microseconds as 1000 ms and not the clock's own reading.
    fakeMicroseconds = 5'000'000;
    h.start();
    fakeMicroseconds += 1'000'000;
    h.step();
    EXPECT_FLOAT_EQ(BlockHarness::output(time), 1000);
    fakeMicroseconds += 2'500;
    h.step();
    EXPECT_FLOAT_EQ(BlockHarness::output(time), 1002.5f);

    BlockHarness::setInput(time, 0, 1);
    fakeMicroseconds += 7'000'000;
    h.step();
    EXPECT_EQ(BlockHarness::output(time), 0) << "a reset cycle starts again";
    // 0.49 is below the threshold, so the reset is released. The origin is now the reset step, and
    // only the 20,000 microseconds added since then show, as 20 ms.
    BlockHarness::setInput(time, 0, 0.49f);
    fakeMicroseconds += 20'000;
    h.step();
    EXPECT_FLOAT_EQ(BlockHarness::output(time), 20);
}

// The standard library's steady clock reads the same monotonic clock: what the block shows lies
// between the spans measured there from its start to its step, measured outside and inside.
TEST(Time, RunsOnTheMonotonicClockByDefault)
{
    using Steady = std::chrono::steady_clock;
    BlockHarness h;
    auto* time = h.add<Time>();
    const Steady::time_point beforeStart = Steady::now();
    h.start();
    const Steady::time_point afterStart = Steady::now();
    Steady::time_point beforeStep, afterStep;
    // A few milliseconds, so that a block that stands still or counts in other units shows.
    ASSERT_TRUE(TestWait::waitFor([&] {
        // Taken anew on each try, so that both readings enclose the step whose output is compared
        // below.
        beforeStep = Steady::now();
        h.step();
        afterStep = Steady::now();
        return BlockHarness::output(time) >= 5;
    }));
    const auto ms = [](Steady::duration d) { return std::chrono::duration<float, std::milli>(d).count(); };
    // The block reads whole microseconds.
    EXPECT_GE(BlockHarness::output(time), ms(beforeStep - afterStart) - 0.002f);
    // Start and step readings can each be off by up to one microsecond, hence 2 microseconds or
    // 0.002 ms of slack.
    EXPECT_LE(BlockHarness::output(time), ms(afterStep - beforeStart) + 0.002f);
}

} // namespace
