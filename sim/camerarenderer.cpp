/*
 * Fills an RGB buffer with one scene colour per pixel, top row first. In a floor scene each pixel
 * becomes a point ahead and to the left of the robot, which the pose turns and shifts into arena
 * coordinates. Bars depend on the column alone, so the pose is not used.
 */
#include "camerarenderer.h"

#include <cmath>
#include <numbers>

namespace tessim {

void CameraRenderer::render(const FloorScene& scene, const Pose& pose, int width, int height,
                            std::vector<std::uint8_t>& rgb) const
{
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    if (scene.kind() == FloorScene::Kind::Bars) {
        renderBars(width, height, rgb);
        return;
    }
    double s = millimetresPerPixel(width);
    double phi = pose.phi * std::numbers::pi / 180.0;
    double c = std::cos(phi);
    double sn = std::sin(phi);
    std::uint8_t* out = rgb.data();
    for (int v = 0; v < height; ++v) {
        // At 320 x 240, s is 2: the bottom row lies 200 mm ahead and the top row 200 + 239 * 2 =
        // 678 mm.
        double ahead = NearMm + (height - 1 - v) * s;
        for (int u = 0; u < width; ++u) {
            double left = (width / 2.0 - u) * s;
            // Ahead is the direction (c, sn) and left is (-sn, c); at phi = 0 they are plain +x
            // and +y.
            Rgb colour = scene.colourAt(pose.x + ahead * c - left * sn, pose.y + ahead * sn + left * c);
            *out++ = colour.r;
            *out++ = colour.g;
            *out++ = colour.b;
        }
    }
}

void CameraRenderer::renderBars(int width, int height, std::vector<std::uint8_t>& rgb) const
{
    std::uint8_t* out = rgb.data();
    for (int v = 0; v < height; ++v) {
        for (int u = 0; u < width; ++u) {
            Rgb colour = FloorScene::barColour(u, width);
            *out++ = colour.r;
            *out++ = colour.g;
            *out++ = colour.b;
        }
    }
}

} // namespace tessim
