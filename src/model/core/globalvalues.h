#pragma once

#include <array>
#include <atomic>

// The process-wide table of values that blocks pass between programs without a net. It starts at
// zeros and is never cleared, so values outlive the run that wrote them. Every running program's
// cycle reads and writes it, whatever thread runs that program, so each entry is atomic.
class GlobalValues
{
public:
    static constexpr unsigned COUNT = 20;

    // An entry outside the table reads 0 and takes no value.
    static float value(unsigned entry);
    static void setValue(unsigned entry, float value);

private:
    static std::array<std::atomic<float>, COUNT> s_values;
};
