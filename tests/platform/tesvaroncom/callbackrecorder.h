#pragma once

#include "support/waitfor.h"
#include "tesvaroncom.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Installs the four callbacks on a TesvaronCom and records them in order ("connected", "info",
// "closed", "error N"), with the threads they ran on.
class CallbackRecorder
{
public:
    explicit CallbackRecorder(TesvaronCom& com);

    // Waits until `event` has been recorded; false after the time limit. The callbacks come on the
    // library's threads, so this waits on their signal instead of running an event loop.
    bool waitFor(const std::string& event, std::chrono::milliseconds limit = TestWait::deadline);
    std::vector<std::string> events() const;
    bool ranOnlyOff(std::thread::id thread) const;
    void clear();

private:
    void record(const std::string& event);
    static void onError(void* self, int code);
    static void onConnected(void* self);
    static void onClosed(void* self);
    static void onInfo(void* self);

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _events;
    std::vector<std::thread::id> _threads;
};
