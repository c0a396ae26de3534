/*
 * Checks that a thread object refuses a second start until wait() has joined the first run, and
 * that locks exclude a second taker. A semaphore used as a gate holds run() back, so the refused
 * start does not depend on timing.
 */
#include "xmutex.h"
#include "xsemaphore.h"
#include "xthread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

class CountingThread : public XThread
{
public:
    std::atomic<int> runs{0};
    XSemaphore* gate = nullptr;

protected:
    void run() override
    {
        if (gate) {
            gate->acquire();
            // Passes the permit on, so the gate stays open.
            gate->release();
        }
        ++runs;
    }
};

} // namespace

TEST(XThread, StartsOnceUntilJoined)
{
    XSemaphore gate;
    gate.acquire();
    CountingThread t;
    t.gate = &gate;
    ASSERT_TRUE(t.start());
    EXPECT_FALSE(t.start()); // the first thread has not been joined
    gate.release();
    t.wait();
    EXPECT_EQ(t.runs.load(), 1);
    EXPECT_FALSE(t.isRunning());
    t.gate = nullptr;
    EXPECT_TRUE(t.start());
    t.wait();
    EXPECT_EQ(t.runs.load(), 2);
    t.wait(); // without a thread it returns at once
}

TEST(XMutex, TryLockAndScopedLocker)
{
    XMutex m;
    {
        XMutexLocker locker(&m);
        EXPECT_FALSE(m.tryLock());
    }
    EXPECT_TRUE(m.tryLock());
    m.unlock();
    XSemaphore s;
    // The increment takes the single permit and the decrement gives it back.
    s++;
    EXPECT_FALSE(s.tryAcquire());
    s--;
    EXPECT_TRUE(s.tryAcquire());
    s.release();
}
