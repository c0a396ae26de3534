/*
 * Puts a reading back to all zeros, room included.
 */
#include "northstarreadings.h"

void NorthStarReadings::reset()
{
    _sequenceNo = 0;
    _roomId = 0;
    _numSpotsVisible = 0;
    _posX = 0;
    _posY = 0;
    _posTheta = 0.0f;
    _magSpot0 = 0;
    _magSpot1 = 0;
}
