#include "xtimer.h"

#include "support/waitfor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

int64_t fakeMicroseconds = 0;

int64_t fakeClock()
{
    return fakeMicroseconds;
}

int64_t unreadableClock()
{
    return -1;
}

} // namespace

TEST(XTimer, NullTimerMeasuresNothing)
{
    XTimer t;
    EXPECT_TRUE(t.isNull());
    EXPECT_EQ(t.msecsElapsed(), 0.0f);
    EXPECT_EQ(t.frequency(), 0);
    t.start();
    EXPECT_FALSE(t.isNull());
    t.reset();
    EXPECT_TRUE(t.isNull());
    EXPECT_EQ(t.frequency(), 0);
}

TEST(XTimer, MeasuresFromTheSameStart)
{
    XTimer t;
    t.setClock(fakeClock);
    fakeMicroseconds = 0; // the clock's zero is a start like any other
    t.start();
    EXPECT_FALSE(t.isNull());
    fakeMicroseconds += 50'000;
    EXPECT_FLOAT_EQ(t.msecsElapsed(), 50.0f);
    EXPECT_EQ(t.frequency(), 20);
    fakeMicroseconds += 30'250;
    EXPECT_FLOAT_EQ(t.msecsElapsed(), 80.25f);
    EXPECT_EQ(t.frequency(), 12) << "truncated";
}

TEST(XTimer, AClockThatCannotBeReadMeasuresNothing)
{
    XTimer t;
    t.setClock(unreadableClock);
    t.start();
    EXPECT_TRUE(t.isNull()) << "no start from an unreadable clock";

    t.setClock(fakeClock);
    fakeMicroseconds = 1'000'000;
    t.start();
    t.setClock(unreadableClock);
    EXPECT_EQ(t.msecsElapsed(), 0.0f);
    EXPECT_EQ(t.frequency(), 0);
}

// The standard library's steady clock reads the same monotonic clock: what the timer measures lies
// between the spans measured there from its start to its reading, measured outside and inside.
TEST(XTimer, MeasuresOnTheMonotonicClockByDefault)
{
    using Steady = std::chrono::steady_clock;
    XTimer t;
    const Steady::time_point beforeStart = Steady::now();
    t.start();
    const Steady::time_point afterStart = Steady::now();
    Steady::time_point beforeRead, afterRead;
    float elapsed = 0.0f;
    // A few milliseconds, so that a timer that stands still or counts in other units shows.
    ASSERT_TRUE(TestWait::waitFor([&] {
        beforeRead = Steady::now();
        elapsed = t.msecsElapsed();
        afterRead = Steady::now();
        return elapsed >= 5.0f;
    }));
    const auto ms = [](Steady::duration d) { return std::chrono::duration<float, std::milli>(d).count(); };
    // The timer reads whole microseconds.
    EXPECT_GE(elapsed, ms(beforeRead - afterStart) - 0.002f);
    EXPECT_LE(elapsed, ms(afterRead - beforeStart) + 0.002f);
}
