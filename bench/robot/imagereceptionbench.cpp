// From a camera frame's arrival to its image on the camera block's output: JPEG decoding and the
// colour conversion into a cache image, at 640 x 480, for the frames the simulator sends.
#include "cameracenter.h"
#include "camerarenderer.h"
#include "framesource.h"
#include "imagereception.h"
#include "jpegdecoder.h"
#include "jpegencoder.h"
#include "kivimagecache.h"
#include "pixelkernels.h"
#include "tesvaronimage.h"

#include "core/tesview.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Hands out the same frame again and again.
class RepeatedFrame : public FrameSource
{
public:
    explicit RepeatedFrame(const TesvaronImage& frame) : m_frame(frame) {}
    bool isConnected() const override { return true; }
    const TesvaronImage* lockImage() override { return &m_frame; }
    void unlockImage() override {}

private:
    TesvaronImage m_frame;
};

std::vector<std::uint8_t> floorJpeg(int width, int height)
{
    std::vector<std::uint8_t> rgb;
    tessim::CameraRenderer().render(tessim::FloorScene::standard(), {600, 150, 20}, width, height, rgb);
    std::vector<std::uint8_t> jpeg;
    tesjpeg::JpegEncoder().encode(rgb.data(), width, height, 80, jpeg);
    return jpeg;
}

// One frame handled and its image taken and given back, as one camera block does per cycle.
void runReception(benchmark::State& state, ColorFormat_t::colorFormat_t format)
{
    kiv::initialisePixelKernels();
    KIVImageCache cache;
    CameraCenter camera;
    TesView::imageCache = &cache;
    TesView::cameraCenter = &camera;
    camera.registerColorFormat(format);
    const std::vector<std::uint8_t> jpeg = floorJpeg(640, 480);
    RepeatedFrame source({TesvaronImage::Jpeg, 640, 480, jpeg.data(), std::uint32_t(jpeg.size()), 0});
    {
        ImageReception reception;
        for (auto _ : state) {
            reception.awaitNewImage(source);
            KIVCacheDescriptor image = reception.getImage(format);
            cache.releaseImage(image);
        }
        state.counters["poolImages"] = cache.poolSize(ImageSize_t::Size640x480);
    }
    TesView::imageCache = nullptr;
    TesView::cameraCenter = nullptr;
}

void BM_FrameToRgbImage(benchmark::State& state)
{
    runReception(state, ColorFormat_t::RGB);
}
BENCHMARK(BM_FrameToRgbImage)->Unit(benchmark::kMillisecond);

void BM_FrameToHsvImage(benchmark::State& state)
{
    runReception(state, ColorFormat_t::HSV);
}
BENCHMARK(BM_FrameToHsvImage)->Unit(benchmark::kMillisecond);

// The decoding alone, for comparison with other decoders on the same JPEG.
void BM_DecodeJpeg640(benchmark::State& state)
{
    const std::vector<std::uint8_t> jpeg = floorJpeg(640, 480);
    tesjpeg::JpegDecoder decoder(640, 480);
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(decoder.decode(jpeg.data(), jpeg.size(), rgb, &width, &height));
}
BENCHMARK(BM_DecodeJpeg640)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
