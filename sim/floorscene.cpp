/*
 * Builds the ready-made scenes and tells the colour of a floor point. colourAt() tries the layers
 * from the top down and returns the first that covers the point: walls, discs, line, track, then
 * bare floor. It does not look at the kind, so the caller must choose between it and barColour().
 */
#include "floorscene.h"

#include <cmath>

namespace tessim {

FloorScene FloorScene::standard()
{
    FloorScene scene;
    scene.setLine(true);
    scene.addDisc({700.0, 250.0, 80.0, {220, 30, 30}});
    scene.addDisc({1000.0, -300.0, 80.0, {30, 180, 40}});
    scene.addDisc({-600.0, 400.0, 80.0, {30, 60, 220}});
    // Has to match the Arena's default half size, or the camera would see walls where the distance
    // rays find none.
    scene.setWalls(2000.0);
    return scene;
}

FloorScene FloorScene::testTrack()
{
    FloorScene scene;
    scene.setTrack(Track{0.0, 0.0, 150.0, 0.0, 300.0, 30.0});
    scene.setWalls(2000.0);
    return scene;
}

FloorScene FloorScene::bars()
{
    FloorScene scene;
    scene.setKind(Kind::Bars);
    return scene;
}

void FloorScene::setLine(bool on, double y, double width)
{
    _hasLine = on;
    _lineY = y;
    _lineHalfWidth = width / 2.0;
}

Rgb FloorScene::colourAt(double x, double y) const
{
    if (_wallHalfSize > 0.0 && (std::abs(x) > _wallHalfSize || std::abs(y) > _wallHalfSize))
        return WallColour;
    // Discs lie on top of the line.
    for (const Disc& d : _discs) {
        double dx = x - d.x;
        double dy = y - d.y;
        // Where discs overlap, the one added first wins.
        if (dx * dx + dy * dy <= d.radius * d.radius)
            return d.colour;
    }
    if (_hasLine && std::abs(y - _lineY) <= _lineHalfWidth)
        return LineColour;
    if (_track && _track->covers(x, y))
        return LineColour;
    return FloorColour;
}

Rgb FloorScene::barColour(int column, int width)
{
    static constexpr Rgb bars[8] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                    {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
    // The column must lie in 0 to width - 1: at width 320, column 319 gives 2552 / 320 = 7, the
    // last bar, while 320 would index past the table.
    return bars[column * 8 / width];
}

} // namespace tessim
