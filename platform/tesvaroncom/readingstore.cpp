#include "readingstore.h"

namespace tesvaron {

void ReadingStore::store(const tesproto::StateMessage& state)
{
    std::lock_guard lock(_mutex);
    _latest = state;
}

tesproto::StateMessage ReadingStore::latest() const
{
    std::lock_guard lock(_mutex);
    return _latest;
}

void ReadingStore::setInfo(const TesvaronInfo& info)
{
    std::lock_guard lock(_mutex);
    _info = info;
}

TesvaronInfo ReadingStore::info() const
{
    std::lock_guard lock(_mutex);
    return _info;
}

bool ReadingStore::answered(std::uint32_t sequence) const
{
    std::lock_guard lock(_mutex);
    // Sequence numbers wrap; the answer is there once the echo is not behind the sequence.
    return _linkUp && static_cast<std::int32_t>(_latest.sequenceEcho - sequence) >= 0;
}

void ReadingStore::markLinkUp()
{
    std::lock_guard lock(_mutex);
    _linkUp = true;
    _latest.sequenceEcho = 0; // each connection counts its commands from 1
}

void ReadingStore::markLinkDown()
{
    std::lock_guard lock(_mutex);
    _linkUp = false;
    // Readings of an ended link would pass for live ones until the next link's first state.
    _latest = tesproto::StateMessage{};
}

} // namespace tesvaron
