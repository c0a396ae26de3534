#pragma once

#include "floorscene.h"
#include "pose.h"

#include <cstdint>
#include <vector>

namespace tessim {

// Renders the robot's camera: it looks down at the floor ahead. Pixel (u, v) shows the floor
// point (NearMm + (height - 1 - v) * s) mm ahead of the robot's centre and (width / 2 - u) * s mm
// to its left, with s = 2 mm per pixel at 320 x 240 (1 mm at 640 x 480: the same field of view).
// Output: RGB, three bytes per pixel, rows top to bottom.
class CameraRenderer
{
public:
    static constexpr double NearMm = 200.0;

    static double millimetresPerPixel(int width) { return 640.0 / width; }
    void render(const FloorScene& scene, const Pose& pose, int width, int height, std::vector<std::uint8_t>& rgb) const;

private:
    void renderBars(int width, int height, std::vector<std::uint8_t>& rgb) const;
};

} // namespace tessim
