#pragma once

#include <cstdint>
#include <memory>

class XTimerImpl;

// A stopwatch for cycle lengths and rates. Uses the monotonic clock, so a change of the wall
// clock never makes a cycle look negative or endless.
class XTimer
{
public:
    XTimer();
    ~XTimer();
    XTimer(const XTimer&) = delete;
    XTimer& operator=(const XTimer&) = delete;

    // Microseconds on a clock that never runs backwards; below 0 when it cannot be read.
    using Clock = int64_t (*)();
    // Measures on another clock from now on (tests step time by hand); null restores the
    // monotonic clock. Not while another thread uses the timer.
    void setClock(Clock clock);

    void start();
    bool isNull() const;
    void reset();
    // Milliseconds since start(); 0 for a timer that was never started.
    float msecsElapsed() const;
    // 1000 / msecsElapsed(), truncated; 0 for a null timer or no elapsed time.
    int frequency();

private:
    std::unique_ptr<XTimerImpl> m_impl;
};
