// One image output read by two image blocks: each reader gets the output's picture, also when
// the first reader gives its image back before the second reads and the cache lends it out again.
#include "imageharness.h"

#include "camera.h"
#include "linedetector.h"
#include "segextractor.h"
#include "segmenter.h"

#include <functional>

namespace {

// Each camera block's call takes a new image from the cache and paints the next picture into it,
// so an image given back early is lent out again at once, as a new frame's image is.
class PaintingExchange : public RobotExchange
{
public:
    PaintingExchange(std::function<KIVCacheDescriptor()> first, std::function<KIVCacheDescriptor()> second)
        : m_pictures{std::move(first), std::move(second)}
    {}
    void update() override {}
    void awaitNewImage() override { m_call = 0; }
    QObject* eventReceiver() override { return nullptr; }
    KIVCacheDescriptor getImage(ColorFormat_t::colorFormat_t) override { return m_pictures[m_call++ % 2](); }

private:
    std::function<KIVCacheDescriptor()> m_pictures[2];
    unsigned m_call = 0;
};

class SharedOutput : public ImageHarnessTest, public ::testing::WithParamInterface<StepMode_t::stepmode_t>
{};

// In running order: the red camera, a line detector reading it (it gives its image back at the end
// of its step), a grey camera, then a segmenter reading the red camera, and its extractor.
TEST_P(SharedOutput, EachReaderGetsTheOutputsPicture)
{
    harness = std::make_unique<BlockHarness>(GetParam());
    auto* red = harness->add<Camera>();
    auto* detector = harness->add<LineDetector>();
    auto* grey = harness->add<Camera>();
    auto* segmenter = harness->add<Segmenter>();
    auto* extractor = harness->add<SegExtractor>();
    ASSERT_TRUE(harness->wire(red, detector));
    ASSERT_TRUE(harness->wire(red, segmenter));
    ASSERT_TRUE(harness->wire(segmenter, extractor));
    Q_UNUSED(grey);
    segmenter->appendClass(redClass());
    extractor->activeSegmentChange(0);

    PaintingExchange painting(
        [this] { return frame(redSquare(60, 120, 20)); }, [this] { return frame([](int, int, std::uint8_t*) {}); });
    RobotExchange::install(&painting);
    harness->start();
    for (int cycle = 0; cycle < 6; ++cycle) {
        painting.awaitNewImage();
        harness->state().imageStep();
        if (cycle < 2)
            continue; // the picture crosses the chain with a step of delay in the stable mode
        EXPECT_EQ(BlockHarness::output(extractor, 3), 1.0f) << "cycle " << cycle;
        EXPECT_EQ(BlockHarness::output(extractor, 0), 100.0f) << "cycle " << cycle;
    }
    harness.reset();
    RobotExchange::install(&exchange);
    EXPECT_EQ(cache.usedCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(StepModes, SharedOutput, ::testing::Values(StepMode_t::STABLE, StepMode_t::FAST),
                         [](const auto& info) { return info.param == StepMode_t::FAST ? "Fast" : "Stable"; });

} // namespace
