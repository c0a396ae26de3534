// The whole image cycle at 640 x 480 through the real blocks: a JPEG frame of the simulated floor
// decoded into an RGB camera image, segmented by eight colour classes, and the largest segment of
// one class turned into the extractor's outputs. The decoding alone is measured beside it.
#include "camera.h"
#include "cameracenter.h"
#include "camerarenderer.h"
#include "core/robotexchange.h"
#include "core/tesview.h"
#include "framesource.h"
#include "imageblocks.h"
#include "imagereception.h"
#include "jpegdecoder.h"
#include "jpegencoder.h"
#include "kivimagecache.h"
#include "pixelkernels.h"
#include "segextractor.h"
#include "segmenter.h"
#include "support/blockharness.h"
#include "tesvaronimage.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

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

// Receives the same frame at every cycle, as the connection centre does with each new one.
class ReceivingExchange : public RobotExchange
{
public:
    explicit ReceivingExchange(RepeatedFrame& source) : m_source(source) {}
    void update() override {}
    void awaitNewImage() override { m_reception.awaitNewImage(m_source); }
    QObject* eventReceiver() override { return nullptr; }
    KIVCacheDescriptor getImage(ColorFormat_t::colorFormat_t format) override { return m_reception.getImage(format); }

private:
    RepeatedFrame& m_source;
    ImageReception m_reception;
};

std::vector<std::uint8_t> floorJpeg()
{
    std::vector<std::uint8_t> rgb;
    tessim::CameraRenderer().render(tessim::FloorScene::standard(), {250, 150, 20}, 640, 480, rgb);
    std::vector<std::uint8_t> jpeg;
    tesjpeg::JpegEncoder().encode(rgb.data(), 640, 480, 80, jpeg);
    return jpeg;
}

// Eight classes of RGB colours around red, green, blue, the floor, the line and three others.
void addClasses(Segmenter* segmenter)
{
    const kiv::Color colours[] = {{220, 30, 30}, {30, 180, 40}, {30, 60, 220},  {180, 180, 170},
                                  {25, 25, 25},  {140, 95, 60}, {200, 200, 40}, {40, 200, 200}};
    for (const kiv::Color& colour : colours) {
        kiv::Segment cls;
        const int channels[] = {colour.red, colour.green, colour.blue};
        for (unsigned c = 0; c < 3; ++c) {
            for (int v = std::max(channels[c] - 20, 0); v <= std::min(channels[c] + 20, 255); ++v)
                cls.colorIndex(c).set(std::uint8_t(v), true);
        }
        cls.setMeanColor(colour);
        segmenter->appendClass(cls);
    }
}

void BM_ImageCycleEightClasses(benchmark::State& state)
{
    kiv::initialisePixelKernels();
    KIVImageCache cache;
    CameraCenter camera;
    TesView::imageCache = &cache;
    TesView::cameraCenter = &camera;
    const std::vector<std::uint8_t> jpeg = floorJpeg();
    RepeatedFrame source({TesvaronImage::Jpeg, 640, 480, jpeg.data(), std::uint32_t(jpeg.size()), 0});
    ReceivingExchange exchange(source);
    RobotExchange::install(&exchange);
    registerImageBlocks();
    {
        BlockHarness h(StepMode_t::FAST);
        auto* cam = h.add<Camera>();
        auto* segmenter = h.add<Segmenter>();
        auto* extractor = h.add<SegExtractor>();
        h.wire(cam, segmenter);
        h.wire(segmenter, extractor);
        addClasses(segmenter);
        extractor->activeSegmentChange(0);
        h.start();
        for (auto _ : state) {
            exchange.awaitNewImage();
            h.state().imageStep();
        }
        state.counters["found"] = BlockHarness::output(extractor, 3);
        state.counters["inUse"] = cache.usedCount();
    }
    RobotExchange::install(nullptr);
    TesView::imageCache = nullptr;
    TesView::cameraCenter = nullptr;
}
BENCHMARK(BM_ImageCycleEightClasses)->Unit(benchmark::kMillisecond);

void BM_DecodeSameJpeg(benchmark::State& state)
{
    const std::vector<std::uint8_t> jpeg = floorJpeg();
    tesjpeg::JpegDecoder decoder(640, 480);
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(decoder.decode(jpeg.data(), jpeg.size(), rgb, &width, &height));
}
BENCHMARK(BM_DecodeSameJpeg)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Blocks own canvas items and pictures, which need an application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
