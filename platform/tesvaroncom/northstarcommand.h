#pragma once

#include <cstdint>

// What the NorthStar sensor is told: the room (channel of ceiling spots) and three settings of
// the sensor that the system passes through unchanged. Kept at the sensor's 6-byte layout.
class NorthStarCommand
{
public:
    NorthStarCommand() { reset(); }

    // Room 255 (all bits set) means "no room chosen".
    void reset();

    void setRoomId(char room) { _roomId = static_cast<std::int8_t>(room); }
    int roomId() const { return _roomId; }

    unsigned setting1() const { return _setting1; }
    unsigned setting2() const { return _setting2; }
    unsigned setting3() const { return _setting3; }
    void setSetting1(std::uint8_t v) { _setting1 = v; }
    void setSetting2(std::uint8_t v) { _setting2 = v; }
    void setSetting3(std::uint16_t v) { _setting3 = v; }

    bool operator==(const NorthStarCommand& other) const;

private:
    std::int8_t _roomId;
    std::uint8_t _setting1;
    std::uint8_t _setting2;
    std::uint16_t _setting3;
};

static_assert(sizeof(NorthStarCommand) == 6, "NorthStarCommand keeps the sensor's 6-byte layout");
