#pragma once

namespace tessim {

// A closed line on the floor: a rectangle of straights with quarter-circle corners, or a stadium
// or a circle when some straights have length 0. The centre line keeps the distance radius from
// the inner rectangle of halfX x halfY mm around (centreX, centreY); it runs counter-clockwise
// from the middle of the lower straight, where a lap starts.
struct Track
{
    double centreX = 0.0;
    double centreY = 0.0;
    double halfX = 0.0;
    double halfY = 0.0;
    double radius = 300.0;
    double width = 30.0;

    // Distance of (x, y) from the centre line in mm.
    double distance(double x, double y) const;
    bool covers(double x, double y) const { return distance(x, y) <= width / 2.0; }
    double length() const;
};

} // namespace tessim
