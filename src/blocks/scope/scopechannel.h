#pragma once

#include "plotpoint.h"

#include "blocks/cyclicbuffer.h"

#include <atomic>

// One channel of the scope: its display and trigger settings and its recording. The dialog writes
// the settings in the GUI thread while the program thread reads them in every cycle; each is a
// single value, so each is atomic. The recording has its own lock.
struct ScopeChannel
{
    static constexpr unsigned CAPACITY = 200;

    std::atomic<bool> enable{true};
    std::atomic<int> triggerPoint{-1}; // -1 free-running, else the slot the triggered plot starts at
    std::atomic<int> scaleIndex{2};
    std::atomic<float> yScale{0.5f}; // input units per division
    std::atomic<int> positionSteps{0};
    std::atomic<float> yOffset{0}; // divisions
    std::atomic<int> triggerSteps{0};
    std::atomic<int> trigger{0};        // 0 off, 1 rising, 2 falling
    std::atomic<float> triggerLevel{0}; // divisions from the centre line
    std::atomic<bool> paramsShown{false};
    CyclicBuffer<PlotPoint> samples{CAPACITY};
};
