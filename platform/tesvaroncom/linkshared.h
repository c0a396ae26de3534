#pragma once

#include "callbackset.h"
#include "commandbuffer.h"
#include "framestore.h"
#include "readingstore.h"

#include <atomic>

namespace tesvaron {

// What the library object and its connection thread share. The connection thread holds it by
// shared pointer, so an exchange that races with close() never touches freed memory.
struct LinkShared
{
    CommandBuffer commands;
    ReadingStore readings;
    FrameStore frames;
    CallbackSet callbacks;
    std::atomic<unsigned> timeoutMs{2000};
    std::atomic<bool> asyncExchange{true};
};

} // namespace tesvaron
