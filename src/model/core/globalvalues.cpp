/*
 * Loads and stores entries with relaxed ordering: no value is torn, but none orders other data
 * between threads.
 */
#include "globalvalues.h"

std::array<std::atomic<float>, GlobalValues::COUNT> GlobalValues::s_values{};

float GlobalValues::value(unsigned entry)
{
    return entry < COUNT ? s_values[entry].load(std::memory_order_relaxed) : 0.0f;
}

void GlobalValues::setValue(unsigned entry, float value)
{
    if (entry < COUNT)
        s_values[entry].store(value, std::memory_order_relaxed);
}
