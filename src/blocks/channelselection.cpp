#include "channelselection.h"

#include <cmath>

unsigned selectedChannel(float select, unsigned count)
{
    if (count == 0 || !(select >= 0.5f))
        return 0; // also every value that is not a number
    const float rounded = std::trunc(select + 0.5f);
    const float last = float(count - 1);
    return rounded >= last ? count - 1 : unsigned(rounded);
}
