#pragma once

#include <mutex>

namespace tesvaron {

// The four callbacks with their user data. The connection thread takes a copy and calls it with
// no lock held, so a callback may call back into the library.
class CallbackSet
{
public:
    using ErrorCallback = void (*)(void*, int);
    using EventCallback = void (*)(void*);

    void setError(ErrorCallback cb, void* userData);
    void setConnected(EventCallback cb, void* userData);
    void setConnectionClosed(EventCallback cb, void* userData);
    void setInfoReceived(EventCallback cb, void* userData);

    void error(int code) const;
    void connected() const;
    void connectionClosed() const;
    void infoReceived() const;

private:
    struct Event
    {
        EventCallback callback = nullptr;
        void* userData = nullptr;
    };

    void set(Event& event, EventCallback cb, void* userData);
    void call(const Event& event) const;

    mutable std::mutex _mutex;
    ErrorCallback _error = nullptr;
    void* _errorUserData = nullptr;
    Event _connected;
    Event _closed;
    Event _info;
};

} // namespace tesvaron
