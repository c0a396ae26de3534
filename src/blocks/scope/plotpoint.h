#pragma once

// One sample of a scope channel. msecs is the time since the channel's previous stored sample;
// -1 marks a slot that holds no sample, which is how a reader finds the end of a recording.
struct PlotPoint
{
    PlotPoint() = default;
    PlotPoint(float v, int ms) : value(v), msecs(ms), valid(true) {}

    float value = 0;
    int msecs = -1;
    bool valid = false;
};
