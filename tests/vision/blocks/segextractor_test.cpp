// The segment extractor: which class it looks for, what counts as found, and what its outputs
// say, behind a camera and a segmenter with red classes.
#include "imageharness.h"

#include "camera.h"
#include "segextractor.h"
#include "segmenter.h"

namespace {

class SegExtractorBlock : public ImageHarnessTest
{
protected:
    void SetUp() override
    {
        ImageHarnessTest::SetUp();
        auto* camera = harness->add<Camera>();
        segmenter = harness->add<Segmenter>();
        extractor = harness->add<SegExtractor>();
        harness->wire(camera, segmenter);
        harness->wire(segmenter, extractor);
        for (const char* name : {"1", "2", "3"})
            segmenter->appendClass(redClass(name));
    }
    QList<float> outputs() const
    {
        QList<float> values;
        for (unsigned i = 0; i < 4; ++i)
            values.append(BlockHarness::output(extractor, i));
        return values;
    }

    Segmenter* segmenter = nullptr;
    SegExtractor* extractor = nullptr;
};

// Input values 1 to n choose classes 1 to n; 0 and values above n choose none.
TEST_F(SegExtractorBlock, TheInputChoosesTheClass)
{
    const struct
    {
        float input;
        int selected;
    } cases[] = {{2.9f, 1}, {1.0f, 0}, {4.0f, -1}, {0.0f, -1}, {-3.0f, -4}};
    const Const* input = harness->feed(extractor, 1, 0);
    for (const auto& c : cases) {
        const_cast<Const*>(input)->setValue(c.input);
        imageCycle({});
        harness->step();
        imageCycle({});
        EXPECT_EQ(extractor->selectedClass(), c.selected) << c.input;
    }
}

TEST_F(SegExtractorBlock, ASegmentCountsFromTheMinimumArea)
{
    extractor->activeSegmentChange(0);
    const struct
    {
        unsigned minimum;
        float found;
    } cases[] = {{441, 1.0f}, {442, 0.0f}, {0, 1.0f}};
    for (const auto& c : cases) {
        extractor->setMinSegmentArea(c.minimum);
        imageCycle(frame(redSquare(160, 120, 10))); // 21 x 21 pixels
        EXPECT_EQ(BlockHarness::output(extractor, 3), c.found) << c.minimum;
    }
}

// X and Y are the centre's offset from the image centre, positive to the left and above; a lost
// segment keeps them and its area, an image step without an image clears everything.
TEST_F(SegExtractorBlock, OutputsFollowTheSegmentAndHoldWhenItIsLost)
{
    extractor->activeSegmentChange(0);
    imageCycle(frame(redSquare(100, 200, 10)));
    EXPECT_EQ(outputs(), (QList<float>{60, -80, 441, 1}));
    imageCycle(frame(redSquare(250, 30, 8)));
    EXPECT_EQ(outputs(), (QList<float>{-90, 90, 289, 1}));
    imageCycle(frame([](int, int, std::uint8_t*) {}));
    EXPECT_EQ(outputs(), (QList<float>{-90, 90, 289, 0}));
    imageCycle({});
    EXPECT_EQ(outputs(), (QList<float>{0, 0, 0, 0}));
    EXPECT_EQ(cache.usedCount(), 0u);
}

TEST_F(SegExtractorBlock, SettingsTravelThroughTheFile)
{
    extractor->setParams({{"selectedSegment", "2"}, {"fullImageShown", "0"}, {"minSegmentArea", "350"}});
    EXPECT_EQ(extractor->saveParams(),
              (QMap<QString, QString>{{"selectedSegment", "2"}, {"fullImageShown", "0"}, {"minSegmentArea", "350"}}));
    extractor->setParams({});
    EXPECT_EQ(extractor->selectedClass(), 0) << "a file without a choice chooses the first class";
    EXPECT_FALSE(extractor->fullImageShown());
    EXPECT_EQ(extractor->minSegmentArea(), 0u);
}

} // namespace
