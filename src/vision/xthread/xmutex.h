/*
 * Wraps a pthread mutex and adds a scope guard that locks on construction and unlocks on
 * destruction, so early returns and exceptions release it too.
 */
#pragma once

#include <pthread.h>

// A non-recursive mutex over pthreads.
class XMutex
{
public:
    XMutex() { pthread_mutex_init(&m_mutex, nullptr); }
    ~XMutex() { pthread_mutex_destroy(&m_mutex); }
    XMutex(const XMutex&) = delete;
    XMutex& operator=(const XMutex&) = delete;

    void lock() { pthread_mutex_lock(&m_mutex); }
    void unlock() { pthread_mutex_unlock(&m_mutex); }
    bool tryLock() { return pthread_mutex_trylock(&m_mutex) == 0; }

private:
    pthread_mutex_t m_mutex;
};

class XMutexLocker
{
public:
    explicit XMutexLocker(XMutex* mutex) : m_mutex(mutex) { m_mutex->lock(); }
    ~XMutexLocker() { m_mutex->unlock(); }
    XMutexLocker(const XMutexLocker&) = delete;
    XMutexLocker& operator=(const XMutexLocker&) = delete;

private:
    // Borrowed and dereferenced unchecked: must not be null and must outlive the locker.
    XMutex* m_mutex;
};
