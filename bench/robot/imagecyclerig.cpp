/*
 * Renders a few views of the simulated floor, packs them as JPEG and drives them through wired
 * camera, segmenter and extractor blocks. Each iteration first lets the exchange take the next
 * frame from the carousel, then runs one image step over the blocks. The blocks reach the image
 * cache, camera centre and exchange through global pointers, which are set before the blocks exist
 * and cleared after they are gone. The frames only point at the JPEG bytes, so those must outlive
 * the carousel, and the carousel the exchange.
 */
#include "imagecyclerig.h"

#include "blocktypetable.h"
#include "camera.h"
#include "cameracenter.h"
#include "camerarenderer.h"
#include "colorconversion.h"
#include "core/tesview.h"
#include "jpegencoder.h"
#include "kivimagecache.h"
#include "pixelkernels.h"
#include "segextractor.h"
#include "segment.h"
#include "segmenter.h"
#include "support/blockharness.h"

#include <algorithm>

namespace imagecycle {

std::vector<std::vector<std::uint8_t>> floorJpegs(int width, int height)
{
    const tessim::Pose poses[] = {{250, 150, 20}, {300, 100, 0}, {200, 300, -25}, {400, 200, 10}};
    std::vector<std::vector<std::uint8_t>> jpegs;
    for (const tessim::Pose& pose : poses) {
        std::vector<std::uint8_t> rgb;
        tessim::CameraRenderer().render(tessim::FloorScene::standard(), pose, width, height, rgb);
        tesjpeg::JpegEncoder().encode(rgb.data(), width, height, 80, jpegs.emplace_back());
    }
    return jpegs;
}

FrameCarousel::FrameCarousel(const std::vector<std::vector<std::uint8_t>>& jpegs, int width, int height)
{
    for (const std::vector<std::uint8_t>& jpeg : jpegs)
        m_frames.push_back({TesvaronImage::Jpeg, width, height, jpeg.data(), std::uint32_t(jpeg.size()), 0});
}

// Steps round the list: with four frames the index runs 0, 1, 2, 3 and back to 0. The list must
// not be empty, since its size is the divisor.
const TesvaronImage* FrameCarousel::lockImage()
{
    const TesvaronImage* frame = &m_frames[m_next];
    m_next = (m_next + 1) % m_frames.size();
    return frame;
}

const std::vector<kiv::Color>& classColours()
{
    static const std::vector<kiv::Color> colours = {{220, 30, 30}, {30, 180, 40}, {30, 60, 220},  {180, 180, 170},
                                                    {25, 25, 25},  {140, 95, 60}, {200, 200, 40}, {40, 200, 200}};
    return colours;
}

// Builds one class per colour by marking, in each channel, the values within classTolerance of the
// converted colour. In RGB the red class takes 200 to 240 in the first channel and 10 to 50 in the
// other two.
void addClasses(Segmenter* segmenter, ColorFormat_t::colorFormat_t format)
{
    for (const kiv::Color& colour : classColours()) {
        kiv::Segment cls;
        const std::uint8_t rgb[] = {colour.red, colour.green, colour.blue};
        std::uint8_t channels[3];
        kiv::convertRgbTo(format, rgb, 3, channels, 3, {1, 1});
        for (unsigned c = 0; c < 3; ++c) {
            const int low = std::max(channels[c] - classTolerance, 0);
            const int high = std::min(channels[c] + classTolerance, 255);
            // The counter is an int because a std::uint8_t could never pass an upper limit of 255.
            for (int v = low; v <= high; ++v)
                cls.colorIndex(c).set(std::uint8_t(v), true);
        }
        // The mean colour stays in RGB, whatever format the channel values were converted to.
        cls.setMeanColor(colour);
        segmenter->appendClass(cls);
    }
}

void runBlockCycle(benchmark::State& state, ColorFormat_t::colorFormat_t format)
{
    kiv::initialisePixelKernels();
    KIVImageCache cache;
    CameraCenter camera;
    TesView::imageCache = &cache;
    TesView::cameraCenter = &camera;
    const std::vector<std::vector<std::uint8_t>> jpegs = floorJpegs(640, 480);
    FrameCarousel source(jpegs, 640, 480);
    ReceivingExchange exchange(source);
    RobotExchange::install(&exchange);
    registerBlockTypes();
    {
        // This scope destroys the harness while the cache, camera centre and exchange are still
        // installed.
        BlockHarness h(StepMode_t::FAST);
        auto* cam = h.add<Camera>();
        auto* segmenter = h.add<Segmenter>();
        auto* extractor = h.add<SegExtractor>();
        h.wire(cam, segmenter);
        h.wire(segmenter, extractor);
        cam->changeColorFormat(format);
        addClasses(segmenter, format);
        // Index 0 is the first entry of classColours(), the red one.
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

} // namespace imagecycle
