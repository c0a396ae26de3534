/*
 * Converts body velocity to three motor speeds and back, with one linear map and its inverse.
 */
#include "omnikinematics.h"

namespace tessim::omni {

WheelSpeeds wheelsForBody(const BodyVelocity& body)
{
    double r = body.omega * U / 360.0;
    return {(-Sqrt3 / 2.0 * body.vx + 0.5 * body.vy + r) * K, (-body.vy + r) * K,
            (Sqrt3 / 2.0 * body.vx + 0.5 * body.vy + r) * K};
}

BodyVelocity bodyForWheels(const WheelSpeeds& w)
{
    BodyVelocity body;
    body.vx = (w.v3 - w.v1) / Sqrt3 / K;
    // The rotation term cancels here, leaving 1.5 * vy * K.
    body.vy = ((w.v1 + w.v3) / 2.0 - w.v2) * (2.0 / 3.0) / K;
    body.omega = (body.vy + w.v2 / K) * 360.0 / U;
    return body;
}

} // namespace tessim::omni
