// Value multiplexer and demultiplexer: channel selection and channel counts.

#include "blocks/valuedemultiplexer.h"
#include "blocks/valuemultiplexer.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Drives the two blocks through a test harness and compares the channel they pick with hand-worked
// tables. Each table row gets a fresh harness, so no value stays over from the row before. The
// last test wires one block into the other and checks how their channel counts change, then sends
// a value through both to show that the net still works after the resizing.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// Fits in a float, whose largest value is about 3.4e38, but lies far beyond any integer type of 64
// bits or fewer, so the selection has to be limited to the channels before it becomes an index.
constexpr float HUGE_SELECT = 3e38f;

QList<float> outputs(const Node* node)
{
    QList<float> values;
    // Relies on getSlot giving null just past the last channel, so the list is as long as the
    // block's current output count.
    for (unsigned i = 0; node->getSlot(SlotPosition_t::RIGHT, i); ++i)
        values.append(BlockHarness::output(node, i));
    return values;
}

TEST(ValueMultiplexer, SendsTheInputToTheSelectedOutputOnly)
{
    // The select is rounded with halves going up, then held to 0 .. 2: 0.5 picks O2, 1.5 picks O3,
    // and 2.5 would round to 3 but ends at O3. NaN picks O1.
    const struct
    {
        float select;
        QList<float> outputs;
    } cases[] = {
        {0, {5, 0, 0}},    {2, {0, 0, 5}},     {7, {0, 0, 5}},           {-3, {5, 0, 0}},
        {1.5f, {0, 0, 5}}, {0.49f, {5, 0, 0}}, {-0.5f, {5, 0, 0}},       {2.5f, {0, 0, 5}},
        {NaN, {5, 0, 0}},  {0.5f, {0, 5, 0}},  {HUGE_SELECT, {0, 0, 5}}, {-HUGE_SELECT, {5, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.select);
        BlockHarness h;
        auto* mux = h.add<ValueMultiplexer>();
        ASSERT_EQ(mux->setNumOutputs(3), 3u);
        // Inputs go in by channel: I1 gets 5, then Select. On the demultiplexer Select comes
        // first, so there channel n is input n.
        BlockHarness::setInputs(mux, 5, c.select);
        h.step();
        EXPECT_EQ(outputs(mux), c.outputs);
    }
}

TEST(ValueDemultiplexer, PassesTheSelectedInput)
{
    const struct
    {
        float select;
        float output;
    } cases[] = {{1, 20}, {9, 30}, {-1, 10}, {0, 10}, {NaN, 10}, {1.5f, 30}, {0.5f, 20}, {HUGE_SELECT, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.select);
        BlockHarness h;
        auto* demux = h.add<ValueDemultiplexer>();
        ASSERT_EQ(demux->setNumInputs(3), 3u);
        BlockHarness::setInputs(demux, c.select, 10, 20, 30);
        h.step();
        EXPECT_EQ(BlockHarness::output(demux), c.output);
    }
    BlockHarness h;
    auto* demux = h.add<ValueDemultiplexer>();
    BlockHarness::setInputs(demux, 0, 10, 20);
    demux->setNumInputs(3);
    BlockHarness::setInput(demux, 3, 30);
    h.step();
    EXPECT_EQ(BlockHarness::output(demux), 10) << "an unfed select picks I1";
}

// Added channels take the next names; a channel that a net holds is not removed; the count stays
// within 2 to 20.
TEST(ValueMultiplexer, ChannelCountsStopAtNettedSlotsAndStayInRange)
{
    BlockHarness h;
    auto* mux = h.add<ValueMultiplexer>();
    EXPECT_EQ(mux->setNumOutputs(4), 4u);
    EXPECT_EQ(mux->getSlot(SlotPosition_t::RIGHT, 3)->getDescriptor().name(0), QStringLiteral("O4"));
    auto* demux = h.add<ValueDemultiplexer>();
    h.wire(mux, demux, 2, 3); // O4 feeds I2
    // Channels go from the end, and the net on O4, the last one, stops that at once: the count
    // stays 4.
    EXPECT_EQ(mux->setNumOutputs(2), 4u);
    EXPECT_EQ(demux->setNumInputs(1), 2u);
    EXPECT_EQ(demux->setNumInputs(5), 5u);
    EXPECT_EQ(demux->getSlot(SlotPosition_t::LEFT, 5)->getDescriptor().name(0), QStringLiteral("I5"));
    EXPECT_EQ(demux->setNumInputs(3), 3u);
    EXPECT_EQ(demux->getDescriptor().numSlots(SlotPosition_t::LEFT), 4u) << "Select, I1, I2, I3";
    EXPECT_EQ(demux->setNumInputs(50), 20u);
    EXPECT_EQ(mux->setNumOutputs(0), 4u);

    BlockHarness::setInputs(mux, 8, 3);
    // Only Select is set here, because I2 gets its value from the net.
    BlockHarness::setInputs(demux, 1);
    h.step(2);
    EXPECT_EQ(outputs(mux), (QList<float>{0, 0, 0, 8}));
    EXPECT_EQ(BlockHarness::output(demux), 8) << "I2 carries O4";
}

} // namespace
