/*
 * Runs a subclass's run() on a pthread; m_hasHandle makes start() refuse until wait() has joined
 * the previous thread, even if run() has already returned.
 */
#include "xthread.h"

#include <unistd.h>

void* XThread_runRelay(void* thread)
{
    auto* self = static_cast<XThread*>(thread);
    // Set by the new thread, so isRunning() can still be false just after start() returns.
    __atomic_store_n(&self->m_running, true, __ATOMIC_RELEASE);
    self->run();
    __atomic_store_n(&self->m_running, false, __ATOMIC_RELEASE);
    return nullptr;
}

bool XThread::start()
{
    if (m_hasHandle)
        return false;
    if (pthread_create(&m_handle, nullptr, XThread_runRelay, this) != 0)
        return false;
    m_hasHandle = true;
    return true;
}

void XThread::wait()
{
    if (!m_hasHandle)
        return;
    pthread_join(m_handle, nullptr);
    m_hasHandle = false;
}

void XThread::msleep(unsigned ms)
{
    usleep(useconds_t(ms) * 1000);
}
