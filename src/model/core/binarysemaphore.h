#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// A semaphore with one slot. Unlike QSemaphore, giving back a free slot changes nothing, so a
// release without a matching acquire never lets two holders in later. Any thread may release.
// Built on the standard library so that ThreadSanitizer sees every hand-over.
class BinarySemaphore
{
public:
    explicit BinarySemaphore(bool available = true) : m_available(available) {}

    void acquire()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_freed.wait(lock, [this] { return m_available; });
        m_available = false;
    }

    bool tryAcquire()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_available)
            return false;
        m_available = false;
        return true;
    }

    // Waits at most timeoutMs for the slot.
    bool tryAcquire(int timeoutMs) { return tryAcquireFor(std::chrono::milliseconds(timeoutMs)); }

    template <class Rep, class Period>
    bool tryAcquireFor(std::chrono::duration<Rep, Period> timeout)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_freed.wait_for(lock, timeout, [this] { return m_available; }))
            return false;
        m_available = false;
        return true;
    }

    // Notifies under the lock: a waiter that returns may destroy the semaphore at once.
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_available = true;
        m_freed.notify_one();
    }

    bool available() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_available;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_freed;
    bool m_available;
};
