#include "xtimer.h"

#include <cstdint>
#include <ctime>

class XTimerImpl
{
public:
    // Microseconds on the monotonic clock; -1 when the clock cannot be read.
    static int64_t now()
    {
        timespec ts{};
        if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0)
            return -1;
        return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
    }

    int64_t read() const
    {
        const int64_t t = clock ? clock() : now();
        // Offset by one so that a start at the clock's zero is never taken for "not started".
        return t < 0 ? -1 : t + 1;
    }

    XTimer::Clock clock = nullptr;
    int64_t startCount = 0;
};

XTimer::XTimer() : m_impl(std::make_unique<XTimerImpl>()) {}

XTimer::~XTimer() = default;

void XTimer::setClock(Clock clock)
{
    m_impl->clock = clock;
}

void XTimer::start()
{
    const int64_t t = m_impl->read();
    if (t >= 0)
        m_impl->startCount = t;
}

bool XTimer::isNull() const
{
    return m_impl->startCount == 0;
}

void XTimer::reset()
{
    m_impl->startCount = 0;
}

float XTimer::msecsElapsed() const
{
    if (isNull())
        return 0.0f;
    const int64_t t = m_impl->read();
    if (t < 0)
        return 0.0f;
    return float(t - m_impl->startCount) / 1000.0f;
}

int XTimer::frequency()
{
    const float elapsed = msecsElapsed();
    if (elapsed == 0.0f)
        return 0;
    return int(1000.0f / elapsed);
}
