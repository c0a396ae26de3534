#pragma once

#include "statemessage.h"
#include "tesvaroninfo.h"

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

    // Whether the current link's robot has answered the command numbered `sequence`; false once
    // the link went down (markLinkDown, which also clears the readings).
    bool answered(std::uint32_t sequence) const;
    void markLinkUp();
    void markLinkDown();

private:
    mutable std::mutex _mutex;
    tesproto::StateMessage _latest;
    TesvaronInfo _info;
    bool _linkUp = false;
};

} // namespace tesvaron
