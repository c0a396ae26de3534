/*
 * Keeps a fixed table of rooms indexed by number; each call checks the number first, and removing
 * a room clears a flag that a later place sets again.
 */
#include "northstarrooms.h"

namespace tessim {

bool NorthStarRooms::place(int room, double x, double y)
{
    if (room < 0 || room >= Count)
        return false;
    _rooms[room] = {true, x, y};
    return true;
}

bool NorthStarRooms::remove(int room)
{
    if (room < 0 || room >= Count)
        return false;
    _rooms[room].present = false;
    return true;
}

const NorthStarRooms::Room* NorthStarRooms::find(int room) const
{
    if (room < 0 || room >= Count || !_rooms[room].present)
        return nullptr;
    return &_rooms[room];
}

} // namespace tessim
