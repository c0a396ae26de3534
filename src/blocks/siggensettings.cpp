#include "siggensettings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

struct FrequencyRow
{
    float hertz;
    int pwStep;
    unsigned pwMaxSteps;
};

// Every pulse width offered stays shorter than the period.
constexpr FrequencyRow frequencies[SiggenSettings::FREQUENCIES] = {
    {0.1f, 1000, 9}, {0.2f, 500, 9}, {0.5f, 200, 9}, {1.0f, 100, 9},
    {2.0f, 100, 4},  {5.0f, 20, 9},  {10.0f, 20, 4}, {25.0f, 20, 1},
};

} // namespace

// Floor division keeps the multiplier's index within 0 .. 2 for negative indices too: -1 lies just
// below 0.1 on the ladder (0.05), where a plain remainder would read before the table.
float SiggenSettings::amplitudeAt(int index)
{
    static constexpr float multipliers[3] = {0.1f, 0.2f, 0.5f};
    const int64_t i = index; // the negation below must not overflow for the smallest int
    const int64_t decade = i >= 0 ? i / 3 : -((-i + 2) / 3);
    const auto step = std::size_t(i - 3 * decade);
    return float(std::pow(10.0, double(decade)) * double(multipliers[step]));
}

void SiggenSettings::setAmpIndex(int index)
{
    ampIndex = index;
    amplitude = amplitudeAt(index);
}

void SiggenSettings::setFreqIndex(unsigned index)
{
    freqIndex = index;
    if (index < FREQUENCIES) {
        frequency = frequencies[index].hertz;
        pwStep = frequencies[index].pwStep;
        pwMaxSteps = frequencies[index].pwMaxSteps;
    }
    period = 1000.0f / frequency;
}

void SiggenSettings::setPwSteps(int steps)
{
    pwSteps = steps;
    // Any step count a file gives; the product is taken modulo 2^32 rather than overflowing.
    pulseWidth = unsigned(int64_t(steps) * pwStep);
}
