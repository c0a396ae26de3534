/*
 * Holds one sensor reading as plain values, zeroed on construction. The getters widen the small
 * integers to int or unsigned, while the setters take the exact stored widths.
 */
#pragma once

#include <cstdint>

// The NorthStar sensor's reading, as the robot reports it. Kept at the sensor's own 20-byte
// layout: callers copy it by value.
class NorthStarReadings
{
public:
    NorthStarReadings() { reset(); }

    void reset();

    std::uint32_t sequenceNo() const { return _sequenceNo; }
    int roomId() const { return _roomId; }
    unsigned numSpotsVisible() const { return _numSpotsVisible; }
    int posX() const { return _posX; }
    int posY() const { return _posY; }
    float posTheta() const { return _posTheta; }
    unsigned magSpot0() const { return _magSpot0; }
    unsigned magSpot1() const { return _magSpot1; }

    void setSequenceNo(std::uint32_t v) { _sequenceNo = v; }
    void setRoomId(std::int8_t v) { _roomId = v; }
    void setNumSpotsVisible(std::uint8_t v) { _numSpotsVisible = v; }
    void setPosX(std::int16_t v) { _posX = v; }
    void setPosY(std::int16_t v) { _posY = v; }
    void setPosTheta(float v) { _posTheta = v; }
    void setMagSpot0(std::uint16_t v) { _magSpot0 = v; }
    void setMagSpot1(std::uint16_t v) { _magSpot1 = v; }

private:
    // The order of the fields decides the padding, and with it the size asserted below.
    std::uint32_t _sequenceNo;
    std::int8_t _roomId;
    std::uint8_t _numSpotsVisible;
    std::int16_t _posX;
    std::int16_t _posY;
    float _posTheta;
    std::uint16_t _magSpot0;
    std::uint16_t _magSpot1;
};

// The fields add up to 18 bytes; two padding bytes after _posY align the float at offset 12, which
// makes 20.
static_assert(sizeof(NorthStarReadings) == 20, "NorthStarReadings keeps the sensor's 20-byte layout");
