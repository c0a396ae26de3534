/*
 * Gives a command its starting values and compares commands field by field, which leaves padding
 * bytes out.
 */
#include "northstarcommand.h"

void NorthStarCommand::reset()
{
    _roomId = -1;
    _setting1 = 0;
    _setting2 = 0;
    _setting3 = 10;
}

bool NorthStarCommand::operator==(const NorthStarCommand& other) const
{
    return _roomId == other._roomId && _setting1 == other._setting1 && _setting2 == other._setting2
        && _setting3 == other._setting3;
}
