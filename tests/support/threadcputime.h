#pragma once

// The processor time this thread has used, to the nanosecond. A test that must show that some work
// costs little compares it with the cost of other work measured the same way in the same run: a busy
// machine stretches the wall clock, not the processor time a thread is given.
//
// Part of the test-support library (tests/support): #include "support/threadcputime.h".

#include <chrono>
#include <ctime>

inline std::chrono::nanoseconds threadCpuTime()
{
    timespec ts = {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}
