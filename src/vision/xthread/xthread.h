#pragma once

#include <pthread.h>

// A thin wrapper over a POSIX thread; subclasses supply run().
class XThread
{
public:
    enum Priority { LowPriority, NormalPriority, HighPriority };

    explicit XThread(Priority priority = NormalPriority) : m_priority(priority) {}
    // Neither stops nor joins the thread: the owner waits for it first.
    virtual ~XThread() = default;
    XThread(const XThread&) = delete;
    XThread& operator=(const XThread&) = delete;

    // Creates the thread; false when one exists already (not yet joined) or creation failed.
    bool start();
    void wait();
    bool isRunning() const { return __atomic_load_n(&m_running, __ATOMIC_ACQUIRE); }
    Priority priority() const { return m_priority; }
    static void msleep(unsigned ms);

protected:
    virtual void run() = 0;
    virtual void kill() {}

private:
    friend void* XThread_runRelay(void* thread);

    pthread_t m_handle{};
    bool m_hasHandle = false;
    Priority m_priority;
    bool m_running = false;
};
