// The blocks bound to one numbered input or output: which channel name or number reaches the
// robot library, what the picture shows, and what a project file holds.
#include "adc.h"
#include "blocktypetable.h"
#include "core/pictures.h"
#include "digitalinput.h"
#include "digitaloutput.h"
#include "nodes/node/nodepixmap.h"
#include "numberedpicture.h"
#include "recordingrobot.h"
#include "relay.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

namespace {

// The blocks store a number k: 0 means no channel, any other k stands for the robot's channel k -
// 1. Most tests set k, step the harness and compare the recorded calls, in order, and the output
// slots.
class ChannelBlocks : public ::testing::Test
{
protected:
    void SetUp() override { registerBlockTypes(); }

    // As images the pictures compare by content; QPixmap has no equality operator.
    static QImage shown(const Node* block) { return block->pixmapItem()->pixmap().toImage(); }

    BlockHarness h;
    // No test hands the robot to a block: the blocks' library calls reach it all the same. Each
    // take() returns the calls recorded since the one before.
    RecordingRobot robot;
};

TEST_F(ChannelBlocks, OutputsAreSentToTheirNamesInEveryCycleFromHalfOn)
{
    auto* output = h.add<DigitalOutput>();
    auto* relay = h.add<Relay>();
    const struct
    {
        // Stored numbers, one above the channel: 4 goes out as DO3 and relay number 2 as R1, while
        // 0 sends nothing.
        unsigned doIndex, relayIndex;
        float level;
        QStringList calls;
    } cases[] = {
        {0, 0, 1.0f, {}},
        {4, 2, 0.49f, {"setDigitalOutput(DO3, false)", "setDigitalOutput(R1, false)"}},
        {4, 2, 0.5f, {"setDigitalOutput(DO3, true)", "setDigitalOutput(R1, true)"}},
        {1, 1, 0.5f, {"setDigitalOutput(DO0, true)", "setDigitalOutput(R0, true)"}},
        // Stored as a file may hold it; the library ignores channels the robot does not have.
        {4000000000u, 9, 0.0f, {"setDigitalOutput(DO3999999999, false)", "setDigitalOutput(R8, false)"}},
    };
    for (const auto& c : cases) {
        output->setDo(c.doIndex);
        relay->setDo(c.relayIndex);
        BlockHarness::setInput(output, 0, c.level);
        BlockHarness::setInput(relay, 0, c.level);
        // Two cycles with unchanged inputs must give the calls twice; a block that sent only on a
        // change of level would fail.
        h.step(2);
        EXPECT_EQ(robot.take(), c.calls + c.calls) << c.doIndex;
    }
}

TEST_F(ChannelBlocks, InputsReadTheirChannel)
{
    auto* input = h.add<DigitalInput>();
    auto* adc = h.add<ADC>();
    robot.digitalInputsOn = {"DI2"};
    robot.analogInputs = {0.5f, 1.25f, 2.5f};
    h.step();
    // Both blocks still hold number 0, so neither may ask the robot, and the ADC gives 0 although
    // analog input 0 stands at 0.5.
    EXPECT_TRUE(robot.take().isEmpty());
    EXPECT_EQ(BlockHarness::output(input), 0.0f);
    EXPECT_EQ(BlockHarness::output(adc), 0.0f);

    input->setDi(3);
    adc->setParams({{"AN", "2"}});
    h.step();
    EXPECT_EQ(robot.take(), QStringList({"digitalInput(DI2)", "analogInput(1)"}));
    EXPECT_EQ(BlockHarness::output(input), 1.0f);
    EXPECT_EQ(BlockHarness::output(adc), 1.25f);

    input->setDi(1);
    // Back to no channel: the output must fall from 1.25 to 0 instead of keeping the last reading.
    adc->setADC(0);
    h.step();
    EXPECT_EQ(robot.take(), QStringList({"digitalInput(DI0)"}));
    EXPECT_EQ(BlockHarness::output(input), 0.0f);
    EXPECT_EQ(BlockHarness::output(adc), 0.0f);
}

// A stop leaves the robot's outputs at their last level and the inputs' slots at their last value.
TEST_F(ChannelBlocks, StopSendsNothingMore)
{
    auto* output = h.add<DigitalOutput>();
    auto* adc = h.add<ADC>();
    output->setDo(2);
    adc->setADC(1);
    robot.analogInputs[0] = 3.0f;
    BlockHarness::setInput(output, 0, 1);
    h.step();
    // Drops the calls of the step, so that the check after the stop sees only what came later.
    robot.take();
    h.stop();
    EXPECT_TRUE(robot.take().isEmpty());
    EXPECT_EQ(BlockHarness::output(adc), 3.0f);
    EXPECT_EQ(output->channel(), 2u);
}

TEST_F(ChannelBlocks, ParametersUnderTheirKeys)
{
    const struct
    {
        ChannelBlock* block;
        const char* key;
    } blocks[] = {{h.add<DigitalOutput>(), "output"},
                  {h.add<Relay>(), "output"},
                  {h.add<DigitalInput>(), "input"},
                  {h.add<ADC>(), "AN"}};
    for (const auto& b : blocks) {
        EXPECT_EQ(b.block->saveParams(), (QMap<QString, QString>{{b.key, "0"}})) << b.key;
        b.block->setParams({{b.key, "4"}});
        EXPECT_EQ(b.block->channel(), 4u);
        // No number, a negative one, an empty text and 2^32, one more than 32 unsigned bits hold:
        // each must leave the 4 in place, neither reset to 0 nor wrapped round.
        for (const char* bad : {"x", "-1", "", "4294967296"}) {
            b.block->setParams({{b.key, bad}});
            EXPECT_EQ(b.block->channel(), 4u) << bad;
        }
        // A missing key keeps the number too. What is saved is the stored 4, not channel 3.
        b.block->setParams({});
        EXPECT_EQ(b.block->saveParams(), (QMap<QString, QString>{{b.key, "4"}})) << b.key;
    }
}

// The picture shows the number of the list text, k - 1; no channel shows the plain picture.
TEST_F(ChannelBlocks, PictureShowsTheChannelNumber)
{
    auto* output = h.add<DigitalOutput>();
    const QImage plain = picture("digitaloutput.png").toImage();
    EXPECT_EQ(shown(output), plain);
    output->setDo(4);
    const QImage three = numberedPicture("digitaloutput_empty.png", 3, Qt::AlignHCenter | Qt::AlignBottom, 9).toImage();
    EXPECT_EQ(shown(output), three);
    // Backs up the comparison above, which would also hold if numberedPicture drew no number.
    EXPECT_NE(shown(output), picture("digitaloutput_empty.png").toImage());
    output->setDo(0);
    EXPECT_EQ(shown(output), plain);
}

TEST_F(ChannelBlocks, ListTextsHaveABlankAndCountFromZero)
{
    robot.channelCount = 4;
    EXPECT_EQ(DigitalOutput::choices(), QStringList({" --- ", "DO 0", "DO 1", "DO 2", "DO 3"}));
    EXPECT_EQ(DigitalInput::choices(), QStringList({" --- ", "DI 0", "DI 1", "DI 2", "DI 3"}));
    EXPECT_EQ(ADC::choices().last(), "AIN 3");
    // The relay list has two entries even at a channel count of 9, so it does not follow that
    // count.
    robot.channelCount = 9;
    EXPECT_EQ(Relay::choices(), QStringList({" --- ", "Rel 0", "Rel 1"}));
}

} // namespace
