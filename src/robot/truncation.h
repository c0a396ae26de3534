#pragma once

#include <climits>
#include <cmath>

// A value truncated toward zero to a 32-bit integer, as the robot's channels take whole numbers.
// Converting a float the integer cannot hold is undefined in C++, so values beyond the range
// saturate and not-a-number gives 0.
inline int truncateToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}
