// The ring buffer behind the smoothing and scope blocks: ages, slots, reset and resize.

#include "blocks/cyclicbuffer.h"

#include <gtest/gtest.h>

#include <QList>

#include <limits>

namespace {

// Lists the values from the newest, age 0, backwards. A count above the capacity shows the ages
// wrapping round.
QList<int> ages(const CyclicBuffer<int>& b, unsigned count)
{
    QList<int> values;
    for (unsigned a = 0; a < count; ++a)
        values.append(b.rget(a));
    return values;
}

TEST(CyclicBuffer, AgesAndSlotsAcrossPushesAndResets)
{
    CyclicBuffer<int> b(4);
    // All steps work on this one buffer, each from the state the last one left. After 1 to 5 the
    // slots hold 5 2 3 4, so at(5) is slot 1 and reads 2.
    const struct
    {
        QList<int> push;
        int resetTo; // -1: no reset
        QList<int> ages;
        int at0, at5;
    } steps[] = {
        {{}, -1, {0, 0, 0, 0, 0}, 0, 0}, {{1, 2, 3}, -1, {3, 2, 1, 0, 3}, 1, 2}, {{4, 5}, -1, {5, 4, 3, 2, 5}, 5, 2},
        {{}, 9, {9, 9, 9, 9, 9}, 9, 9},  {{7}, -1, {7, 9, 9, 9, 7}, 7, 9},
    };
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(n++);
        if (s.resetTo >= 0)
            b.reset(s.resetTo);
        for (int v : s.push)
            b.push(v);
        EXPECT_EQ(ages(b, 5), s.ages);
        EXPECT_EQ(b.current(), s.ages.first());
        EXPECT_EQ(b.at(0), s.at0);
        EXPECT_EQ(b.at(5), s.at5);
    }
}

// Ages wrap at the capacity for every unsigned age, the largest included.
TEST(CyclicBuffer, AnyAgeWrapsWithoutOverflow)
{
    CyclicBuffer<int> b(4);
    for (int v : {1, 2, 3, 4, 5}) // slots 5 2 3 4, write position 1
        b.push(v);
    const unsigned maxAge = std::numeric_limits<unsigned>::max();
    EXPECT_EQ(b.rget(4), b.rget(0));
    EXPECT_EQ(b.rget(5), b.rget(1));
    EXPECT_EQ(b.rget(maxAge), 2) << "age 3 modulo 4 is slot 1";
    // Age 2 modulo 4: back from the newest in slot 0 over slot 3 to slot 2.
    EXPECT_EQ(b.rget(maxAge - 1), 3);
    // at() takes a slot and not an age, so the same number means slot 3 here.
    EXPECT_EQ(b.at(maxAge), 4);
    EXPECT_EQ(b.at(6), b.at(2));
}

TEST(CyclicBuffer, CapacityIsAtLeastOne)
{
    // Ages and slots wrap at the capacity, which needs at least one slot. With just one, each push
    // replaces the last and any index reads it.
    CyclicBuffer<int> zero(0);
    EXPECT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero.count(), 1u);
    zero.push(3);
    zero.push(8);
    EXPECT_EQ(zero.rget(0), 8);
    EXPECT_EQ(zero.rget(12345), 8);
    EXPECT_EQ(zero.at(7), 8);
    EXPECT_EQ(zero.current(), 8);
    CyclicBuffer<int> standard;
    EXPECT_EQ(standard.size(), 1u);
    standard.resize(0);
    EXPECT_EQ(standard.size(), 1u);
}

// After a reset to v and k pushes, slots 0 .. k-1 hold the pushes in order and older ages read v.
TEST(CyclicBuffer, ResetThenFewPushesKeepsTheFillValueBehindThem)
{
    CyclicBuffer<int> b(6);
    // Moves the write position off slot 0, so that finding 10 there later proves that the reset
    // moved it back.
    b.push(42);
    b.reset(-1);
    b.push(10);
    b.push(11);
    EXPECT_EQ((QList<int>{b.at(0), b.at(1), b.at(2)}), (QList<int>{10, 11, -1}));
    EXPECT_EQ(ages(b, 6), (QList<int>{11, 10, -1, -1, -1, -1}));
}

TEST(CyclicBuffer, ResizeKeepsLeadingSlotsAndRestartsAtSlotZero)
{
    CyclicBuffer<int> b(3);
    for (int v : {1, 2, 3, 4}) // slots 4 2 3
        b.push(v);
    // Slots keep their places and are not sorted by age; the two new ones read 0.
    b.resize(5);
    EXPECT_EQ(b.size(), 5u);
    EXPECT_EQ((QList<int>{b.at(0), b.at(1), b.at(2), b.at(3), b.at(4)}), (QList<int>{4, 2, 3, 0, 0}));
    // Overwrites the 4 in slot 0, although that was the newest value before the resize.
    b.push(9);
    EXPECT_EQ(b.at(0), 9);
    b.resize(2);
    EXPECT_EQ((QList<int>{b.at(0), b.at(1)}), (QList<int>{9, 2}));
    // After a resize current() need not be the latest push, which was 9 here.
    EXPECT_EQ(b.current(), 2) << "the write position is 0, so the newest is the last slot";
}

} // namespace
