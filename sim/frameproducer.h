#pragma once

#include "camerarenderer.h"
#include "jpegencoder.h"

#include "imageframe.h"
#include "tesvaroncameraparameters.h"

#include <cstdint>
#include <vector>

namespace tessim {

// Makes one camera frame as the robot sends it: rendered at the camera's resolution, then JPEG
// (quality 75) or raw RGB as the camera settings say.
class FrameProducer
{
public:
    static constexpr int JpegQuality = 75;

    // Appends header and bytes of the frame to `out`; false when encoding failed.
    bool produce(const FloorScene& scene, const Pose& pose, const TesvaronCameraParameters& camera,
                 std::uint32_t timestamp, std::vector<std::uint8_t>& out);

private:
    CameraRenderer _renderer;
    tesjpeg::JpegEncoder _encoder;
    std::vector<std::uint8_t> _rgb;
    std::vector<std::uint8_t> _jpeg;
    std::uint32_t _frameNumber = 0;
};

} // namespace tessim
