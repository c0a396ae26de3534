/*
 * Passes frames between threads by swapping buffers under one mutex, so no image bytes are copied
 * while it is held. publish() fills the newest slot, lock() swaps that with the handed-out slot,
 * and unlock() permits the next swap.
 */
#include "framestore.h"

#include <utility>

namespace tesvaron {

void FrameStore::publish(const tesproto::FrameHeader& header, std::vector<std::uint8_t>& body)
{
    std::lock_guard lock(_mutex);
    _newest.header = header;
    std::swap(_newest.bytes, body);
    _newestPending = true;
}

const TesvaronImage* FrameStore::lock()
{
    std::lock_guard lock(_mutex);
    if (_locked || !_newestPending)
        return nullptr;
    std::swap(_newest, _handedOut);
    _newestPending = false;
    _locked = true;
    const tesproto::FrameHeader& h = _handedOut.header;
    _image.type = h.type;
    _image.width = h.width;
    _image.height = h.height;
    _image.timestamp = h.timestamp;
    // Points into the handed-out buffer, which stays untouched until a later lock() succeeds.
    _image.data = _handedOut.bytes.data();
    _image.dataSize = static_cast<std::uint32_t>(_handedOut.bytes.size());
    return &_image;
}

void FrameStore::unlock()
{
    std::lock_guard lock(_mutex);
    _locked = false;
}

void FrameStore::dropPending()
{
    std::lock_guard lock(_mutex);
    _newestPending = false;
}

} // namespace tesvaron
