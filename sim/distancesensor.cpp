/*
 * Models the sensor's voltage as a linear rise, a capped hyperbola and a constant.
 */
#include "distancesensor.h"

#include <algorithm>

namespace tessim::distancesensor {

double headingDegrees(int sensor)
{
    return 40.0 * (sensor - 1);
}

double voltageAt(double mm)
{
    if (mm >= MaxRange)
        return 0.45;
    if (mm < 40.0)
        return 2.55 * std::max(mm, 0.0) / 40.0;
    // The cap holds up to about 100 mm; at 215 mm the result is 1.2 V.
    return std::min(2.55, 0.2 + 200.0 / (mm - 15.0));
}

} // namespace tessim::distancesensor
