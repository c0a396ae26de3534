#pragma once

#include <QMutex>
#include <QWaitCondition>

// A semaphore with one slot. Unlike QSemaphore, giving back a free slot changes nothing, so a
// release without a matching acquire never lets two holders in later. Any thread may release.
class BinarySemaphore
{
public:
    explicit BinarySemaphore(bool available = true) : m_available(available) {}

    void acquire()
    {
        QMutexLocker locker(&m_mutex);
        while (!m_available)
            m_freed.wait(&m_mutex);
        m_available = false;
    }

    bool tryAcquire()
    {
        QMutexLocker locker(&m_mutex);
        if (!m_available)
            return false;
        m_available = false;
        return true;
    }

    // Waits at most timeoutMs for the slot.
    bool tryAcquire(int timeoutMs)
    {
        QMutexLocker locker(&m_mutex);
        QDeadlineTimer deadline(timeoutMs);
        while (!m_available) {
            if (!m_freed.wait(&m_mutex, deadline))
                return false;
        }
        m_available = false;
        return true;
    }

    void release()
    {
        QMutexLocker locker(&m_mutex);
        m_available = true;
        m_freed.wakeOne();
    }

    bool available() const
    {
        QMutexLocker locker(&m_mutex);
        return m_available;
    }

private:
    mutable QMutex m_mutex;
    QWaitCondition m_freed;
    bool m_available;
};
