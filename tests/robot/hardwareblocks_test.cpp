/*
 * Runs the robot's hardware blocks in a harness and compares what they send and output. Most tests
 * put a RecordingRobot behind the blocks simply by declaring one: its fields supply the readings,
 * and it logs the blocks' commands as text. A test sets inputs and readings first, lets step() run
 * the cycles, then compares the log from take() and the block outputs. The last two tests do
 * without it: one has no robot at all, the other installs the real library adapter and loads a
 * project file.
 */
#include "blocktypetable.h"
#include "bumper.h"
#include "channelblock.h"
#include "distance.h"
#include "encoderinput.h"
#include "gripper.h"
#include "mastercontroller.h"
#include "motor.h"
#include "odometry.h"
#include "poweroutput.h"
#include "recordingrobot.h"
#include "support/blockharness.h"
#include "tesvaroncom.h"
#include "tesvaronrobotio.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <limits>

namespace {

class HardwareBlocks : public ::testing::Test
{
protected:
    void SetUp() override { registerBlockTypes(); }

    BlockHarness h;
};

TEST_F(HardwareBlocks, PowerOutputSendsWholeNumbers)
{
    RecordingRobot robot;
    auto* block = h.add<PowerOutput>();
    robot.outputCurrent = 1.25f;
    // Fractions are cut towards zero, so -20.5 becomes -20 where rounding down would give -21.
    // 1e20 is held at the largest 32-bit int, 2147483647, which the log prints with six digits.
    // NaN becomes 0. Casting either of these two straight to int would be undefined in C++, so the
    // block has to handle them before it converts.
    const std::pair<float, const char*> cases[] = {{50.7f, "setPowerOutput(50)"},
                                                   {-20.5f, "setPowerOutput(-20)"},
                                                   {0.99f, "setPowerOutput(0)"},
                                                   {1e20f, "setPowerOutput(2.14748e+09)"},
                                                   {std::numeric_limits<float>::quiet_NaN(), "setPowerOutput(0)"}};
    for (const auto& [in, call] : cases) {
        BlockHarness::setInput(block, 0, in);
        h.step();
        // take() also empties the log, so each pass sees just the one call of its own cycle.
        EXPECT_EQ(robot.take(), QStringList{call}) << in;
        // The output is the robot's measured current and stays the same whatever power was
        // requested, NaN included.
        EXPECT_EQ(BlockHarness::output(block), 1.25f);
    }
}

TEST_F(HardwareBlocks, GripperRequestsInEveryCycleFromHalfOn)
{
    RecordingRobot robot;
    auto* block = h.add<Gripper>();
    // Input 0 asks for closing and input 1 for enabling. The switching point is 0.5 itself: 0.49
    // is still off, 0.5 is already on.
    BlockHarness::setInputs(block, 0.49f, 0.5f);
    robot.gripperOpened = true;
    // The inputs do not change between the two cycles, yet both calls must appear twice: the block
    // repeats its request and does not wait for a change.
    h.step(2);
    const QStringList once{"setGripperClosed(false)", "setGripperEnabled(true)"};
    EXPECT_EQ(robot.take(), once + once);
    // The outputs show what the robot reports, opened on 0 and closed on 1, and not what the
    // inputs request.
    EXPECT_EQ(BlockHarness::output(block, 0), 1.0f);
    EXPECT_EQ(BlockHarness::output(block, 1), 0.0f);
    BlockHarness::setInputs(block, 0.5f, 0.49f);
    robot.gripperOpened = false;
    robot.gripperClosed = true;
    h.step();
    EXPECT_EQ(robot.take(), QStringList({"setGripperClosed(true)", "setGripperEnabled(false)"}));
    EXPECT_EQ(BlockHarness::output(block, 0), 0.0f);
    EXPECT_EQ(BlockHarness::output(block, 1), 1.0f);
}

TEST_F(HardwareBlocks, OdometrySetIsSentEveryCycleWhileHeld)
{
    RecordingRobot robot;
    auto* block = h.add<Odometry>();
    robot.odometry[0] = 12.5f;
    robot.odometry[1] = -3;
    robot.odometry[2] = 90;
    // With the fourth input at 0 the pose on the first three is not sent, while the robot's own
    // pose still reaches the outputs.
    BlockHarness::setInputs(block, 100, 200, 45, 0);
    h.step();
    EXPECT_TRUE(robot.take().isEmpty());
    EXPECT_EQ(BlockHarness::output(block, 0), 12.5f);
    EXPECT_EQ(BlockHarness::output(block, 1), -3.0f);
    EXPECT_EQ(BlockHarness::output(block, 2), 90.0f);
    BlockHarness::setInputs(block, 100, 200, 45, 1);
    h.step();
    // The set input stays at 1 and only x changes. The second call must carry 101, so the block
    // neither waits for a rising edge nor keeps the pose from the first cycle.
    BlockHarness::setInputs(block, 101, 200, 45, 1);
    h.step();
    EXPECT_EQ(robot.take(), QStringList({"setOdometry(100, 200, 45)", "setOdometry(101, 200, 45)"}));
}

TEST_F(HardwareBlocks, ReadingsPassThrough)
{
    RecordingRobot robot;
    auto* bumper = h.add<Bumper>();
    auto* encoder = h.add<EncoderInput>();
    auto* power = h.add<MasterController>();
    robot.bumperOn = true;
    robot.encoderVelocity = -250;
    robot.encoderPosition = 123456;
    robot.totalCurrent = 1.5f;
    robot.battery = 24.25f;
    BlockHarness::setInput(encoder, 0, 1);
    h.step();
    EXPECT_EQ(BlockHarness::output(bumper), 1.0f);
    EXPECT_EQ(BlockHarness::output(encoder, 0), -250.0f);
    EXPECT_EQ(BlockHarness::output(encoder, 1), 123456.0f);
    EXPECT_EQ(BlockHarness::output(power, 0), 1.5f);
    EXPECT_EQ(BlockHarness::output(power, 1), 24.25f);
    // Of the three blocks only the encoder input sends anything; the other two just read. Its
    // reset input is passed on as a level, so the cycle with 0 below sends an explicit false.
    EXPECT_EQ(robot.take(), QStringList{"resetEncoderInputPosition(true)"});
    robot.bumperOn = false;
    BlockHarness::setInput(encoder, 0, 0);
    h.step();
    EXPECT_EQ(BlockHarness::output(bumper), 0.0f);
    EXPECT_EQ(robot.take(), QStringList{"resetEncoderInputPosition(false)"});
}

// Without a robot library installed (no connection centre) every block runs and reads 0.
TEST_F(HardwareBlocks, RunWithoutARobot)
{
    const unsigned short types[] = {4, 9, 14, 19, 32, 33, 34, 36, 37, 42, 44, 56, 61, 62, 63};
    QList<StateNode*> blocks;
    for (unsigned short type : types) {
        blocks << h.add(type);
        ASSERT_NE(blocks.last(), nullptr) << type;
        // Blocks without a left input are skipped here, as there is no slot to set. The others get
        // a 1 so that they run with an active input too.
        if (blocks.last()->getDescriptor().numLeftSlots() > 0)
            BlockHarness::setInput(blocks.last(), 0, 1);
    }
    h.step(2);
    for (StateNode* block : blocks) {
        for (unsigned i = 0; i < block->getDescriptor().numRightSlots(); ++i)
            EXPECT_EQ(BlockHarness::output(block, i), 0.0f) << block->getDescriptor().getMainType();
    }
}

// Channel numbers in a project file that the robot does not have: the blocks keep them as stored
// and the robot library ignores them, reading 0 instead of beyond its data.
TEST_F(HardwareBlocks, NumbersBeyondTheRobotFromAFileAreHarmless)
{
    TesvaronCom library;
    TesvaronRobotIo io(library);
    RobotIo::install(&io);
    // Locals are destroyed in reverse order, so the guard uninstalls the adapter before io and
    // library go. Declared above them, it would leave the installed pointer dangling for a moment.
    // It also runs when an ASSERT returns early, so later tests do not inherit this robot.
    const auto uninstall = qScopeGuard([] { RobotIo::install(nullptr); });
    // 4294967295 is the largest 32-bit unsigned value and 4000000000 is above the signed limit of
    // 2147483647, so both show whether a number survives loading without being clamped or turned
    // negative.
    ASSERT_TRUE(h.loadXml(R"(<?xml version="1.0" encoding="UTF-8"?>
<model type="state" mode="1">
 <node id="1" maintype="14" subtype="0" active="1"><name>m</name><param name="motor">7</param>
  <workspace><position x="60" y="60"/></workspace><slots nleft="4" nright="3" ntop="0" nbottom="0"/></node>
 <node id="2" maintype="19" subtype="0" active="1"><name>d</name><param name="distance">4000000000</param>
  <workspace><position x="60" y="160"/></workspace><slots nleft="0" nright="2" ntop="0" nbottom="0"/></node>
 <node id="3" maintype="33" subtype="0" active="1"><name>a</name><param name="AN">4294967295</param>
  <workspace><position x="60" y="260"/></workspace><slots nleft="0" nright="1" ntop="0" nbottom="0"/></node>
 <node id="4" maintype="32" subtype="0" active="1"><name>i</name><param name="input">9</param>
  <workspace><position x="60" y="360"/></workspace><slots nleft="0" nright="1" ntop="0" nbottom="0"/></node>
 <node id="5" maintype="34" subtype="0" active="1"><name>o</name><param name="output">12</param>
  <workspace><position x="60" y="460"/></workspace><slots nleft="1" nright="0" ntop="0" nbottom="0"/></node>
</model>)"));
    const QList<Node*> nodes = h.state().nodeList();
    // The checks below index the list and cast by position, relying on the order of the nodes in
    // the file. A wrong count has to end the test here.
    ASSERT_EQ(nodes.size(), 5);
    // Brake 0 keeps the motor block on the path that sends velocity and gains, so these calls too
    // reach the library with a motor it does not have.
    BlockHarness::setInputs(nodes[0], 100, 1, 1, 0);
    h.step(2);
    EXPECT_EQ(static_cast<Motor*>(nodes[0])->saveParams().value("motor"), "7");
    EXPECT_EQ(static_cast<Distance*>(nodes[1])->sensor(), 4000000000u);
    EXPECT_EQ(static_cast<ChannelBlock*>(nodes[2])->saveParams().value("AN"), "4294967295");
    // The fifth node is the output block, which has no right slot to read, so only the first four
    // are checked.
    for (Node* n : nodes.mid(0, 4))
        EXPECT_EQ(BlockHarness::output(n, 0), 0.0f);
}

} // namespace
