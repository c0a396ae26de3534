// The line detector: its inputs and stored settings, and the line it finds in a band near the
// bottom of the picture.
#include "imageharness.h"

#include "camera.h"
#include "linedetector.h"

namespace {

class LineDetectorBlock : public ImageHarnessTest
{
protected:
    void SetUp() override
    {
        ImageHarnessTest::SetUp();
        camera = harness->add<Camera>();
        detector = harness->add<LineDetector>();
        harness->wire(camera, detector);
    }
    // Light floor with a dark stripe from column x on, 20 columns wide.
    static Painter stripe(int x)
    {
        return [x](int col, int, std::uint8_t* rgb) {
            const std::uint8_t v = col >= x && col < x + 20 ? 20 : 200;
            rgb[0] = rgb[1] = rgb[2] = v;
        };
    }

    Camera* camera = nullptr;
    LineDetector* detector = nullptr;
};

TEST_F(LineDetectorBlock, InputsAreClampedAndTheEdgeTypeFollowsOnlyAConnectedInput)
{
    imageCycle({});
    EXPECT_EQ(detector->threshold(), 0);
    const struct
    {
        float threshold;
        int expected;
    } thresholds[] = {{300, 255}, {-5, 0}, {17.5f, 18}};
    for (const auto& c : thresholds) {
        BlockHarness::setInput(detector, 1, c.threshold);
        imageCycle(frame(stripe(100)));
        EXPECT_EQ(detector->threshold(), c.expected) << c.threshold;
    }

    detector->toggleEdgeType();
    imageCycle({});
    EXPECT_EQ(detector->edgeType(), 1) << "an unconnected input leaves the dialog's choice";

    Const* edge = harness->feed(detector, 2, 0);
    const struct
    {
        float input;
        int expected;
    } edges[] = {{-2, 1}, {0.4f, 0}, {0.6f, 1}, {0, 0}};
    for (const auto& c : edges) {
        edge->setValue(c.input);
        harness->step();
        imageCycle({});
        EXPECT_EQ(detector->edgeType(), c.expected) << c.input;
    }
}

TEST_F(LineDetectorBlock, StoredBandValuesOutsideTheirRangeLoadAsTheDefault)
{
    const struct
    {
        QMap<QString, QString> params;
        int height;
        int start;
    } cases[] = {
        {{{"searchHeight", "0"}, {"searchStart", "100"}}, 0, 100},
        {{{"searchHeight", "70"}, {"searchStart", "-3"}}, 20, 20},
        {{{"searchHeight", "5"}, {"searchStart", "x"}}, 5, 20},
    };
    for (const auto& c : cases) {
        auto* block = harness->add<LineDetector>();
        block->setParams(c.params);
        EXPECT_EQ(block->searchHeight(), c.height);
        EXPECT_EQ(block->searchStart(), c.start);
    }
    detector->setParams({{"edgeType", "5"}});
    EXPECT_EQ(detector->saveParams(),
              (QMap<QString, QString>{
                  {"fullImageShown", "1"}, {"searchHeight", "20"}, {"searchStart", "20"}, {"edgeType", "1"}}));
}

// LineX is the line's column less half the width; a lost line keeps it with found 0, and a step
// without an image clears both. An empty band finds nothing.
TEST_F(LineDetectorBlock, FindsTheLineInTheBand)
{
    detector->setParams({{"edgeType", "1"}}); // darker to the right: the stripe's left border
    imageCycle(frame(stripe(100)));
    EXPECT_EQ(BlockHarness::output(detector, 1), 1.0f);
    EXPECT_NEAR(BlockHarness::output(detector, 0), -60.0f, 1.0f);

    imageCycle(frame([](int, int, std::uint8_t* rgb) { rgb[0] = rgb[1] = rgb[2] = 200; }));
    EXPECT_EQ(BlockHarness::output(detector, 1), 0.0f);
    EXPECT_NEAR(BlockHarness::output(detector, 0), -60.0f, 1.0f);

    imageCycle({});
    EXPECT_EQ(BlockHarness::output(detector, 0), 0.0f);

    detector->setSearchHeight(0);
    imageCycle(frame(stripe(100)));
    EXPECT_EQ(BlockHarness::output(detector, 1), 0.0f);
    EXPECT_EQ(cache.usedCount(), 0u);
}

} // namespace
