/*
 * Turns connection callbacks into a log of text events that a test can wait on and inspect. Static
 * handlers recover the recorder from the context pointer and pass a string to record(). One mutex
 * guards the events and their thread ids, which stay index-aligned.
 */
#include "callbackrecorder.h"

#include <algorithm>

CallbackRecorder::CallbackRecorder(TesvaronCom& com)
{
    // The raw this pointer means the recorder must stay at this address while callbacks can fire.
    com.setErrorCallback(&CallbackRecorder::onError, this);
    com.setConnectedCallback(&CallbackRecorder::onConnected, this);
    com.setConnectionClosedCallback(&CallbackRecorder::onClosed, this);
    com.setTesvaronInfoReceivedCallback(&CallbackRecorder::onInfo, this);
}

void CallbackRecorder::record(const std::string& event)
{
    {
        std::lock_guard lock(_mutex);
        _events.push_back(event);
        _threads.push_back(std::this_thread::get_id());
    }
    // Notifying after the lock is released lets a woken waiter take the mutex without contending
    // with this thread.
    _changed.notify_all();
}

void CallbackRecorder::onError(void* self, int code)
{
    // Code 5 is stored as "error 5", and waitFor() matches the whole string.
    static_cast<CallbackRecorder*>(self)->record("error " + std::to_string(code));
}

void CallbackRecorder::onConnected(void* self)
{
    static_cast<CallbackRecorder*>(self)->record("connected");
}

void CallbackRecorder::onClosed(void* self)
{
    static_cast<CallbackRecorder*>(self)->record("closed");
}

void CallbackRecorder::onInfo(void* self)
{
    static_cast<CallbackRecorder*>(self)->record("info");
}

bool CallbackRecorder::waitFor(const std::string& event, std::chrono::milliseconds limit)
{
    std::unique_lock lock(_mutex);
    // The predicate searches the full history, so an event recorded earlier returns true at once;
    // call clear() before waiting for a repeat.
    return _changed.wait_for(lock, limit,
                             [&] { return std::find(_events.begin(), _events.end(), event) != _events.end(); });
}

std::vector<std::string> CallbackRecorder::events() const
{
    std::lock_guard lock(_mutex);
    return _events;
}

bool CallbackRecorder::ranOnlyOff(std::thread::id thread) const
{
    std::lock_guard lock(_mutex);
    // Also true when nothing has been recorded.
    return std::find(_threads.begin(), _threads.end(), thread) == _threads.end();
}

void CallbackRecorder::clear()
{
    std::lock_guard lock(_mutex);
    _events.clear();
    _threads.clear();
}
