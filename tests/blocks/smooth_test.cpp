// The moving average: ramps from the zeroed history, depth changes on the stored history, and
// depths from files held to 1 .. 100.

#include "blocks/smooth.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

namespace {

QList<float> smoothOver(unsigned depth, const QList<float>& inputs)
{
    BlockHarness h;
    auto* smooth = h.add<Smooth>();
    smooth->setDepth(depth);
    QList<float> outputs;
    for (float in : inputs) {
        BlockHarness::setInput(smooth, 0, in);
        h.step();
        outputs.append(BlockHarness::output(smooth));
    }
    return outputs;
}

TEST(Smooth, MeanOfTheNewestInputs)
{
    EXPECT_EQ(smoothOver(1, {1, 5, -2}), (QList<float>{1, 5, -2}));
    EXPECT_EQ(smoothOver(4, {8, 8, 8, 8, 8, 8}), (QList<float>{2, 4, 6, 8, 8, 8}));
    EXPECT_EQ(smoothOver(2, {1, 2, 3, 4, 5}), (QList<float>{0.5f, 1.5f, 2.5f, 3.5f, 4.5f}));
    // Sums and quotient in single precision.
    EXPECT_EQ(smoothOver(3, {0.1f, 0.1f, 0.1f}), (QList<float>{0.0333333351f, 0.0666666701f, 0.100000001f}));
    const QList<float> hundred = smoothOver(100, QList<float>(100, 50));
    EXPECT_EQ(hundred.first(), 0.5f);
    EXPECT_EQ(hundred.last(), 50);
}

TEST(Smooth, RestartClearsTheHistoryAndANewDepthActsOnTheStoredOne)
{
    BlockHarness h;
    auto* smooth = h.add<Smooth>();
    smooth->setDepth(3);
    BlockHarness::setInput(smooth, 0, 9);
    EXPECT_EQ(h.trace(smooth, 4), (QList<float>{3, 6, 9, 9}));
    h.stop();
    EXPECT_EQ(h.trace(smooth, 3), (QList<float>{3, 6, 9}));

    BlockHarness::setInput(smooth, 0, 0);
    smooth->setDepth(2);
    h.step(2);
    EXPECT_EQ(BlockHarness::output(smooth), 0);
    smooth->setDepth(10);
    h.step(); // newest first: 0 0 0 9 9 9 and the zeros of the start
    EXPECT_EQ(BlockHarness::output(smooth), 27 / 10.0f);
}

// Only a file can carry a depth beyond 1 .. 100; it is held there, saved so, and a cycle averages
// the inputs of the held depth, no more: its mean shows how many it read.
TEST(Smooth, DepthFromAFileIsHeldToItsRange)
{
    const struct
    {
        const char* text;
        unsigned depth;
    } cases[] = {{"", 1},      {"abc", 1},   {"-3", 1},           {"0", 1},         {"7", 7},
                 {"100", 100}, {"101", 100}, {"4294967295", 100}, {"4294967296", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        BlockHarness h;
        auto* smooth = h.add<Smooth>();
        QMap<QString, QString> params;
        if (*c.text)
            params["depth"] = c.text;
        smooth->setParams(params);
        EXPECT_EQ(smooth->depth(), c.depth);
        EXPECT_EQ(smooth->saveParams(), (QMap<QString, QString>{{"depth", QString::number(c.depth)}}));
        BlockHarness::setInput(smooth, 0, 4);
        h.step(3);
        EXPECT_EQ(BlockHarness::output(smooth), c.depth <= 3 ? 4.0f : 12.0f / float(c.depth));
    }
}

} // namespace
