#pragma once

#include <array>

namespace tessim {

// The ceiling spots of the NorthStar sensor, one pair per room (sensor channel 0 to 254; 255 is
// "no room"). A room's spots fix its frame: the sensor reports the robot's position against the
// room's origin, given in arena coordinates. Every room hangs over the arena's origin until a
// test moves or removes it.
class NorthStarRooms
{
public:
    static constexpr int Count = 255;

    struct Room
    {
        bool present = true;
        double x = 0.0;
        double y = 0.0;
    };

    // Rooms count from 0 to Count - 1; any other number is refused (false).
    bool place(int room, double x, double y);
    bool remove(int room);
    // The room with spots, or null (no such room, removed, or 255: none chosen).
    const Room* find(int room) const;

private:
    std::array<Room, Count> _rooms{};
};

} // namespace tessim
