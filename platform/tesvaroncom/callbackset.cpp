/*
 * Holds the registered functions and reports events to them. Setters replace a function and its
 * user data together under the mutex, and the reporting methods copy both under the same mutex, so
 * one registration's function is not called with another's data. An event without a function is
 * passed over.
 */
#include "callbackset.h"

namespace tesvaron {

void CallbackSet::setError(ErrorCallback cb, void* userData)
{
    std::lock_guard lock(_mutex);
    _error = cb;
    _errorUserData = userData;
}

void CallbackSet::set(Event& event, EventCallback cb, void* userData)
{
    std::lock_guard lock(_mutex);
    event.callback = cb;
    event.userData = userData;
}

void CallbackSet::setConnected(EventCallback cb, void* userData)
{
    set(_connected, cb, userData);
}

void CallbackSet::setConnectionClosed(EventCallback cb, void* userData)
{
    set(_closed, cb, userData);
}

void CallbackSet::setInfoReceived(EventCallback cb, void* userData)
{
    set(_info, cb, userData);
}

void CallbackSet::error(int code) const
{
    ErrorCallback cb;
    void* userData;
    {
        std::lock_guard lock(_mutex);
        cb = _error;
        userData = _errorUserData;
    }
    if (cb)
        cb(userData, code);
}

void CallbackSet::call(const Event& event) const
{
    // A setter that runs after this copy affects only later events; this call still uses the old
    // function and data.
    Event copy;
    {
        std::lock_guard lock(_mutex);
        copy = event;
    }
    if (copy.callback)
        copy.callback(copy.userData);
}

void CallbackSet::connected() const
{
    call(_connected);
}

void CallbackSet::connectionClosed() const
{
    call(_closed);
}

void CallbackSet::infoReceived() const
{
    call(_info);
}

} // namespace tesvaron
