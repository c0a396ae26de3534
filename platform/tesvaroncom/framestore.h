#pragma once

#include "imageframe.h"
#include "tesvaronimage.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace tesvaron {

// Hands complete camera frames from the receiving thread to the caller of lockImage(). Two
// buffers: the newest frame, and the one handed out. Publishing only ever writes the first, so
// a frame stays intact until unlockImage(); a frame that nobody took is replaced by the next.
class FrameStore
{
public:
    // Takes the bytes of `body` and gives back a buffer to receive the next frame into.
    void publish(const tesproto::FrameHeader& header, std::vector<std::uint8_t>& body);
    // The newest frame not yet handed out, or null; also null while a frame is still locked.
    const TesvaronImage* lock();
    void unlock();
    // Forgets a frame that was not yet handed out (a new connection starts without one).
    void dropPending();

private:
    struct Frame
    {
        tesproto::FrameHeader header;
        std::vector<std::uint8_t> bytes;
    };

    std::mutex _mutex;
    Frame _newest;
    Frame _handedOut;
    bool _newestPending = false;
    bool _locked = false;
    TesvaronImage _image;
};

} // namespace tesvaron
