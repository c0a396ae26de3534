/*
 * Checks that a BinarySemaphore never stores more than one free slot and that a release in one
 * thread wakes an acquire in another.
 */
#include "core/binarysemaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(BinarySemaphore, GivingBackAFreeSlotChangesNothing)
{
    BinarySemaphore s;
    s.release();
    s.release();
    EXPECT_TRUE(s.tryAcquire());
    EXPECT_FALSE(s.tryAcquire()); // a counting semaphore would let a second holder in
    s.release();
    EXPECT_TRUE(s.available());
}

TEST(BinarySemaphore, HandsTheSlotAcrossThreads)
{
    BinarySemaphore s(false);
    std::atomic<bool> got{false};
    std::thread waiter([&] {
        s.acquire();
        got = true;
    });
    // The slot starts taken, so the waiter cannot pass before the release.
    EXPECT_FALSE(s.tryAcquire(30));
    EXPECT_FALSE(got.load());
    s.release();
    waiter.join();
    EXPECT_TRUE(got.load());
    EXPECT_FALSE(s.available());
}
