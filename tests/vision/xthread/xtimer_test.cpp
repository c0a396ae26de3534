#include "xtimer.h"

#include <gtest/gtest.h>

#include <thread>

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
    t.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const float first = t.msecsElapsed();
    EXPECT_GE(first, 49.0f);
    EXPECT_LT(first, 500.0f); // generous: a loaded machine may oversleep
    const int f = t.frequency();
    EXPECT_LE(f, 20);
    EXPECT_GE(f, 2);
    EXPECT_GE(t.msecsElapsed(), first);
}
