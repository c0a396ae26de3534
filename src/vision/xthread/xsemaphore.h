#pragma once

#include "xmutex.h"

// A one-slot semaphore made of a mutex: the slot is released by the thread that took it.
class XSemaphore
{
public:
    void acquire() { m_mutex.lock(); }
    void release() { m_mutex.unlock(); }
    bool tryAcquire() { return m_mutex.tryLock(); }
    void operator++(int) { acquire(); }
    void operator--(int) { release(); }

private:
    XMutex m_mutex;
};
