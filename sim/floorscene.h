#pragma once

#include "track.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tessim {

struct Rgb
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const Rgb&) const = default;
};

struct Disc
{
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
    Rgb colour;
};

// What the downward camera sees: a light floor, a dark straight line or a closed track, coloured
// discs lying on it and the foot of the arena's walls around it, all in arena coordinates (mm).
// The "bars" scene ignores the pose: eight vertical colour bars, for checking colours end to end.
class FloorScene
{
public:
    enum class Kind { Floor, Bars };

    static constexpr Rgb FloorColour{180, 180, 170};
    static constexpr Rgb LineColour{25, 25, 25};
    static constexpr Rgb WallColour{140, 95, 60};

    // The default scene: a 30 mm line along the x axis, a red, a green and a blue disc, and the
    // walls of the default arena.
    static FloorScene standard();
    // A closed track for following a line round a lap: a stadium of 300 mm straights and 300 mm
    // bends around the origin, the walls of the default arena and nothing else.
    static FloorScene testTrack();
    // The colour bars and nothing of the scene before.
    static FloorScene bars();

    Kind kind() const { return _kind; }
    void setKind(Kind kind) { _kind = kind; }
    void setLine(bool on, double y = 0.0, double width = 30.0);
    void setTrack(const std::optional<Track>& track) { _track = track; }
    const std::optional<Track>& track() const { return _track; }
    // Everything beyond +-halfSize mm in x or y is wall; 0 for no walls.
    void setWalls(double halfSize) { _wallHalfSize = halfSize; }
    void addDisc(const Disc& disc) { _discs.push_back(disc); }
    void clearDiscs() { _discs.clear(); }
    std::size_t discCount() const { return _discs.size(); }

    Rgb colourAt(double x, double y) const;
    static Rgb barColour(int column, int width);

private:
    Kind _kind = Kind::Floor;
    bool _hasLine = false;
    double _lineY = 0.0;
    double _lineHalfWidth = 15.0;
    std::optional<Track> _track;
    double _wallHalfSize = 0.0;
    std::vector<Disc> _discs;
};

} // namespace tessim
