// The segmenter block: its stored classes, its edits, the push of its class list to the blocks
// behind it, and segmented images passed on to an extractor.
#include "imageharness.h"

#include "camera.h"
#include "segextractor.h"
#include "segmenter.h"

namespace {

// Builds the five parameters of one class as a file holds them, each key ending in the class
// number, which counts from 1. The format is passed as text so that a test can store one that does
// not load. The defaults "0" and "7" have to match what a block saves for a redClass, because
// KeepsEveryClassBeyondTheEnginesLimit compares its saved map with these entries.
QMap<QString, QString> storedClass(int number, const kiv::Segment& s, const QString& format = QStringLiteral("0"))
{
    const QString n = QString::number(number);
    return {{"name" + n, QString::fromStdString(s.name())},
            {"meanColor" + n, QString::number(s.meanColor().rgb())},
            {"colorIndex" + n, QString::fromStdString(s.serializeColorIndex())},
            {"colorFormat" + n, format},
            {"channelsUsed" + n, "7"}};
}

// Reduces a class list to its names in list order, so that one comparison covers the count, the
// order and which classes survived.
QStringList names(const Segmenter::ClassList& list)
{
    QStringList out;
    for (const kiv::Segment& s : list)
        out.append(QString::fromStdString(s.name()));
    return out;
}

using SegmenterBlock = ImageHarnessTest;

TEST_F(SegmenterBlock, LoadsOnlyTheClassesWhoseEveryFieldReads)
{
    struct Case
    {
        const char* what;
        QMap<QString, QString> params;
        QStringList expected;
    };
    // Class 2 gets the format "7", which does not load. The expected a and c show that the classes
    // after a bad one are still read and that the list closes the gap.
    QMap<QString, QString> three = storedClass(1, redClass("a"));
    three.insert(storedClass(2, redClass("b"), "7"));
    three.insert(storedClass(3, redClass("c")));
    three.insert("numberSegments", "3");
    QMap<QString, QString> noCount = storedClass(1, redClass("a"));
    QMap<QString, QString> badIndex = storedClass(1, redClass("a"));
    badIndex.insert("colorIndex1", "xyz");
    badIndex.insert("numberSegments", "1");
    QMap<QString, QString> missingField = storedClass(1, redClass("a"));
    missingField.remove("channelsUsed1");
    missingField.insert("numberSegments", "1");
    // The classes sit at 1, 7 and 12 while the count says four billion, more than a signed 32-bit
    // number holds. All three must load, and in the order of their numbers, not in the text order
    // of the keys, where "name12" sorts before "name7".
    QMap<QString, QString> hugeCount = storedClass(1, redClass("a"));
    hugeCount.insert(storedClass(7, redClass("b")));
    hugeCount.insert(storedClass(12, redClass("c")));
    hugeCount.insert("numberSegments", "4000000000");
    // The count is an inclusive upper limit on the class numbers, not on how many classes load:
    // with 7, class 7 is read and class 12 is not, which leaves two classes.
    QMap<QString, QString> beyondCount = hugeCount;
    beyondCount.insert("numberSegments", "7");
    const Case cases[] = {
        {"a bad colour format drops that class only", three, {"a", "c"}},
        {"a count far beyond the stored classes, with gaps", hugeCount, {"a", "b", "c"}},
        {"classes past the count are not read", beyondCount, {"a", "b"}},
        {"without a count nothing loads", noCount, {}},
        {"a colour index that is no hex text", badIndex, {}},
        {"a missing field", missingField, {}},
    };
    for (const Case& c : cases) {
        // A fresh block for each case, so that no class from an earlier case can count in the
        // next.
        auto* block = harness->add<Segmenter>();
        block->setParams(c.params);
        EXPECT_EQ(names(block->classes()), c.expected) << c.what;
    }
}

TEST_F(SegmenterBlock, SavedClassesLoadAgainUnchanged)
{
    auto* block = harness->add<Segmenter>();
    ASSERT_TRUE(block->appendClass(redClass("1")));
    // The second class differs from the first in its colour format and in one switched-off
    // channel, so a load that fell back to defaults for either would show in the comparison.
    kiv::Segment other = redClass("2");
    other.setColorFormat(ColorFormat_t::HSV);
    other.setChannelUsed(1, false);
    ASSERT_TRUE(block->appendClass(other));
    block->setEditPanelShown(true);
    const QMap<QString, QString> saved = block->saveParams();
    EXPECT_EQ(saved.value("numberSegments"), "2");
    EXPECT_EQ(saved.value("editSegmentsShown"), "1");

    auto* loaded = harness->add<Segmenter>();
    loaded->setParams(saved);
    // Comparing the whole maps also catches a key that is added or lost on the way, which checks
    // of single values would miss.
    EXPECT_EQ(loaded->saveParams(), saved);
}

TEST_F(SegmenterBlock, EditsOutsideTheListChangeNothing)
{
    auto* block = harness->add<Segmenter>();
    for (const char* name : {"1", "2", "3"})
        block->appendClass(redClass(name));
    // Indices count from 0, so three classes allow 0 to 2. Each refused call has an index just
    // outside that range, on either side.
    EXPECT_FALSE(block->swapClasses(-1, 0)) << "up on the first";
    EXPECT_FALSE(block->swapClasses(2, 3)) << "down on the last";
    EXPECT_FALSE(block->removeClass(-1));
    EXPECT_FALSE(block->removeClass(3));
    EXPECT_EQ(names(block->classes()), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(block->swapClasses(1, 2));
    EXPECT_TRUE(block->removeClass(0));
    // From 1, 2, 3 the swap makes 1, 3, 2, and removing index 0 leaves 3, 2.
    EXPECT_EQ(names(block->classes()), (QStringList{"3", "2"}));
}

// Every stored class is held and saved again, 40 of them too; the engine tells only the first 32
// apart, so a red class in place 33 finds nothing in a red picture, while in place 32 it does.
TEST_F(SegmenterBlock, KeepsEveryClassBeyondTheEnginesLimit)
{
    // A class that matches no pixel: all 256 values are cleared in each of the three channels. It
    // fills the other 39 places, so only the red class can find the square.
    kiv::Segment nothing = redClass("none");
    for (unsigned c = 0; c < 3; ++c)
        for (unsigned v = 0; v < 256; ++v)
            nothing.colorIndex(c).set(std::uint8_t(v), false);
    for (const int redAt : {32, 33}) {
        SCOPED_TRACE(testing::Message() << "red class in place " << redAt);
        QMap<QString, QString> stored{{"numberSegments", "40"}};
        for (int i = 1; i <= 40; ++i)
            stored.insert(storedClass(i, i == redAt ? redClass("red") : nothing));
        // A new program for each round, so the second does not run beside the blocks of the first.
        // It is not started yet; imageCycle does that at its first frame.
        harness = std::make_unique<BlockHarness>(StepMode_t::FAST);
        auto* camera = harness->add<Camera>();
        auto* block = harness->add<Segmenter>();
        auto* extractor = harness->add<SegExtractor>();
        harness->wire(camera, block);
        harness->wire(block, extractor);
        block->setParams(stored);
        EXPECT_EQ(block->classCount(), 40);
        // The file leaves out the panel setting, but saving writes it, so it is the one entry
        // added to the expected map.
        QMap<QString, QString> saved = stored;
        saved.insert("editSegmentsShown", "0");
        EXPECT_EQ(block->saveParams(), saved);
        // Places in the file count from 1 and the extractor's classes from 0: place 32 is index
        // 31, the last one the engine tells apart, and place 33 is index 32.
        extractor->activeSegmentChange(redAt - 1);
        imageCycle(frame(redSquare(100, 100, 10)));
        EXPECT_EQ(BlockHarness::output(extractor, 3), redAt <= 32 ? 1.0f : 0.0f);
    }
}

TEST_F(SegmenterBlock, ANewNetToAnExtractorBringsItTheListAtOnce)
{
    auto* segmenter = harness->add<Segmenter>();
    auto* extractor = harness->add<SegExtractor>();
    segmenter->appendClass(redClass("1"));
    // The segmenter already has a class, but without a net nothing has reached the extractor. The
    // harness is never started here, so the lists that arrive below come from the wiring and the
    // edit, not from an image step.
    EXPECT_TRUE(extractor->classes().empty());
    ASSERT_NE(harness->wire(segmenter, extractor), nullptr);
    EXPECT_EQ(extractor->classes().size(), 1u);
    segmenter->appendClass(redClass("2"));
    EXPECT_EQ(extractor->classes().size(), 2u) << "every edit is pushed";
}

// Camera -> segmenter -> extractor: the red square is found where it is, and every image goes
// back to the cache.
TEST_F(SegmenterBlock, SegmentedImagesReachTheExtractor)
{
    auto* camera = harness->add<Camera>();
    auto* segmenter = harness->add<Segmenter>();
    auto* extractor = harness->add<SegExtractor>();
    harness->wire(camera, segmenter);
    harness->wire(segmenter, extractor);
    segmenter->appendClass(redClass());
    extractor->activeSegmentChange(0);

    imageCycle(frame(redSquare(100, 200, 10)));
    EXPECT_EQ(BlockHarness::output(extractor, 3), 1.0f);
    // The centre of a 320 x 240 frame is (160, 120), so the square at (100, 200) gives 160 - 100 =
    // 60 and 120 - 200 = -80. A half side of 10 makes it 21 pixels wide and high, an area of 441.
    EXPECT_EQ(BlockHarness::output(extractor, 0), 60.0f);
    EXPECT_EQ(BlockHarness::output(extractor, 1), -80.0f);
    EXPECT_EQ(BlockHarness::output(extractor, 2), 441.0f);

    // Without classes images still pass, with nothing found in them.
    segmenter->removeClass(0);
    imageCycle(frame(redSquare(100, 200, 10)));
    EXPECT_EQ(BlockHarness::output(extractor, 3), 0.0f);
    // The last cycle carried a frame, so blocks may still hold images. Stopping and then resetting
    // comes before the count, which must find every image back in the cache.
    harness->stop();
    harness->state().reset();
    EXPECT_EQ(cache.usedCount(), 0u);
}

} // namespace
