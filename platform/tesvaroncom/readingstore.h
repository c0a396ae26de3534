#pragma once

#include "statemessage.h"
#include "tesvaroninfo.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tesvaron {

// The robot's readings from the latest exchange of the current link (zero between links) and its
// information record. The connection thread stores them; getters on any thread copy them out.
class ReadingStore
{
public:
    void store(const tesproto::StateMessage& state);
    tesproto::StateMessage latest() const;

    void setInfo(const TesvaronInfo& info);
    TesvaronInfo info() const;

    // Waits until the robot has answered the command numbered `sequence`, or `limit` has passed,
    // or the link went down (markLinkDown, which also clears the readings). True only for an answer.
    bool waitForAnswer(std::uint32_t sequence, std::chrono::milliseconds limit);
    void markLinkUp();
    void markLinkDown();

private:
    mutable std::mutex _mutex;
    std::condition_variable _answered;
    tesproto::StateMessage _latest;
    TesvaronInfo _info;
    bool _linkUp = false;
};

} // namespace tesvaron
