/*
 * Renders the scene into _rgb, encodes it to _jpeg if the camera's flag is set, and appends a
 * header and the chosen bytes to the output. Both buffers are members, so their memory is reused
 * from frame to frame.
 */
#include "frameproducer.h"

namespace tessim {

bool FrameProducer::produce(const FloorScene& scene, const Pose& pose, const TesvaronCameraParameters& camera,
                            std::uint32_t timestamp, std::vector<std::uint8_t>& out)
{
    int width = camera.resolution == 1 ? 640 : 320;
    int height = camera.resolution == 1 ? 480 : 240;
    _renderer.render(scene, pose, width, height, _rgb);
    const std::vector<std::uint8_t>* bytes = &_rgb;
    if (camera.flag != 0) {
        // Failing here leaves the output and the frame number untouched, so the numbers sent have
        // no gap.
        if (_encoder.encode(_rgb.data(), width, height, JpegQuality, _jpeg) < 0)
            return false;
        bytes = &_jpeg;
    }
    tesproto::FrameHeader header;
    header.frameNumber = ++_frameNumber;
    // The same values as TesvaronImage::Jpeg and TesvaronImage::RawRgb.
    header.type = camera.flag != 0 ? 0 : 2;
    header.width = static_cast<std::uint16_t>(width);
    header.height = static_cast<std::uint16_t>(height);
    header.timestamp = timestamp;
    header.byteCount = static_cast<std::uint32_t>(bytes->size());
    tesproto::appendFrameHeader(out, header);
    out.insert(out.end(), bytes->begin(), bytes->end());
    return true;
}

} // namespace tessim
