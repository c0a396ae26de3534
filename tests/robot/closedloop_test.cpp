// Programs drive the simulated robot over the real link: the connection centre exchanges once per
// program cycle, the hardware blocks read and write through the robot library.
#include "adc.h"
#include "blocktypetable.h"
#include "bumper.h"
#include "comcenter.h"
#include "controlpanel.h"
#include "digitalinput.h"
#include "digitaloutput.h"
#include "distance.h"
#include "motor.h"
#include "nstar.h"
#include "odometry.h"
#include "omnidrive.h"
#include "relay.h"
#include "robotio.h"
#include "support/blockharness.h"
#include "support/probeblock.h"
#include "support/robotlinktest.h"
#include "support/waitfor.h"

#include "sheet/projectfile.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using TestWait::waitFor;

namespace {

// What these tests check is what the programs do with the robot, so the simulated world follows
// the program's cycles: a cycle that comes late on a busy machine does not let the robot drive on.
class ClosedLoop : public RobotLinkTest
{
protected:
    void afterConnecting() override { ASSERT_TRUE(followProgramCycles()); }
    void registerBlocks() override { registerBlockTypes(); }
    // Waits until the robot has stood still for 150 ms of its own time; its pose then. The world
    // moves only with exchanges, so a pose unchanged over wall-clock time would prove nothing.
    std::vector<double> settledPose()
    {
        std::vector<double> before = sim_get("pose");
        for (int i = 0; i < 100 && waitForRobotTime(150); ++i) {
            std::vector<double> now = sim_get("pose");
            if (now.size() == 3 && std::abs(now[0] - before[0]) < 0.05 && std::abs(now[1] - before[1]) < 0.05)
                return now;
            before = now;
        }
        return {};
    }
    // Three motor blocks driven by the omnidrive block's set speeds.
    static void addMotors(BlockHarness& h, Omnidrive* drive)
    {
        for (unsigned k = 0; k < 3; ++k) {
            auto* motor = h.add<Motor>();
            motor->setMotor(k + 1);
            h.wire(drive, motor, 0, k);
        }
    }
};

TEST_F(ClosedLoop, OmnidriveMovesTheRobotAndOdometryReadsItBack)
{
    BlockHarness h(StepMode_t::FAST);
    auto* drive = h.add<Omnidrive>();
    BlockHarness::setInputs(drive, 0, 100, 0);
    addMotors(h, drive);
    auto* odometry = h.add<Odometry>();
    // One second of driving by the robot's clock; the world holds while the odometry is read.
    ASSERT_TRUE(holdWorld());
    h.state().start(nullptr);
    ASSERT_TRUE(runWorldFor(1000));
    const std::vector<double> held = sim_get("odometry");
    ASSERT_EQ(held.size(), 3u);
    ASSERT_TRUE(waitFor([&] { return std::abs(BlockHarness::output(odometry, 1) - held[1]) < 0.01; }));
    const float odometryY = BlockHarness::output(odometry, 1);
    h.state().stop();
    ASSERT_TRUE(releaseWorld());
    const std::vector<double> pose = settledPose();
    ASSERT_EQ(pose.size(), 3u);
    EXPECT_NEAR(pose[1], 100.0, 20.0);
    EXPECT_NEAR(pose[0], 0.0, 2.0);
    EXPECT_NEAR(pose[2], 0.0, 0.5);
    // Read while the robot still moved: it rolls on a few millimetres after the program ends.
    EXPECT_NEAR(odometryY, pose[1], 12.0);
}

// The square counts its cycles: a hundred to a side. The robot comes back to within 40 mm of its
// start, also when cycles come late.
TEST_F(ClosedLoop, SquareExampleComesBackToItsStart)
{
    struct Case
    {
        const char* name;
        int lateMs; // two cycles, one on the first side and one on the second, come this late
    };
    for (const Case& c : {Case{"on time", 0}, Case{"late", 400}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(control->command("pose 0 0 0"), "ok");
        ASSERT_EQ(control->command("odometry 0 0 0"), "ok");
        std::unique_ptr<State> state = loadExample("square.tsn");
        ASSERT_NE(state, nullptr);
        auto* delay = static_cast<ProbeBlock*>(state->createNode(ProbeBlock::descriptor()));
        ASSERT_NE(delay, nullptr);
        delay->show();
        state->addNode(delay);
        delay->onStep = [&c, delay] {
            if (c.lateMs > 0 && (delay->steps == 50 || delay->steps == 150))
                std::this_thread::sleep_for(std::chrono::milliseconds(c.lateMs));
        };
        state->start(nullptr);
        ASSERT_TRUE(waitWithinRobotTime([&] { return !state->running(); }, 15000));
        const std::vector<double> pose = settledPose();
        ASSERT_EQ(pose.size(), 3u);
        EXPECT_NEAR(pose[0], 0.0, 40.0);
        EXPECT_NEAR(pose[1], 0.0, 40.0);
        const std::vector<double> odometry = sim_get("odometry");
        EXPECT_NEAR(odometry[0], pose[0], 1.0);
        EXPECT_NEAR(odometry[1], pose[1], 1.0);
    }
}

TEST_F(ClosedLoop, WallStopExampleStandsBeforeTheWall)
{
    std::unique_ptr<State> state = loadExample("wallstop.tsn");
    ASSERT_NE(state, nullptr);
    Distance* sensor = nullptr;
    for (Node* n : state->nodeList())
        sensor = sensor ? sensor : dynamic_cast<Distance*>(n);
    ASSERT_NE(sensor, nullptr);
    ASSERT_EQ(control->command("pose 1300 0 0"), "ok");

    // The first reading at the start, while the world holds; then four seconds of driving, read
    // every 100 ms of the robot's time.
    ASSERT_TRUE(holdWorld());
    state->start(nullptr);
    QList<float> volts;
    ASSERT_TRUE(waitFor([&] { return BlockHarness::output(sensor, 0) > 0.0f; }));
    volts << BlockHarness::output(sensor, 0);
    ASSERT_TRUE(releaseWorld());
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(waitForRobotTime(100));
        volts << BlockHarness::output(sensor, 0);
    }
    const std::vector<double> pose = settledPose();
    state->stop();
    ASSERT_EQ(pose.size(), 3u);
    EXPECT_GT(volts.first(), 0.4f);
    EXPECT_LT(volts.first(), 0.7f);
    for (int i = 1; i < volts.size(); ++i)
        EXPECT_GE(volts[i], volts[i - 1] - 0.01f) << i;
    EXPECT_GE(volts.last(), 1.0f);
    EXPECT_GT(pose[0], 1500.0);
    EXPECT_LT(pose[0], 2000.0 - 170.0 - 50.0);
    EXPECT_EQ(sim_get("bumper"), std::vector<double>{0.0});
}

TEST_F(ClosedLoop, BumperReadsOneAfterACollision)
{
    ASSERT_EQ(control->command("pose 1700 0 0"), "ok");
    BlockHarness h(StepMode_t::FAST);
    auto* drive = h.add<Omnidrive>();
    BlockHarness::setInputs(drive, 300, 0, 0);
    addMotors(h, drive);
    auto* bumper = h.add<Bumper>();
    ASSERT_TRUE(holdWorld());
    h.state().start(nullptr);
    ASSERT_TRUE(runWorldFor(100));
    EXPECT_EQ(BlockHarness::output(bumper), 0.0f);
    ASSERT_TRUE(releaseWorld());
    EXPECT_TRUE(waitWithinRobotTime([&] { return BlockHarness::output(bumper) == 1.0f; }, 3000));
    h.state().stop();
    EXPECT_EQ(sim_get("bumper"), std::vector<double>{1.0});
}

TEST_F(ClosedLoop, InputsSetThroughTestControlReachTheBlocks)
{
    ASSERT_EQ(control->command("set di 3 1"), "ok");
    ASSERT_EQ(control->command("set adc 2 1.5"), "ok");
    BlockHarness h(StepMode_t::FAST);
    auto* input = h.add<DigitalInput>();
    auto* adc = h.add<ADC>();
    input->setDi(4);
    adc->setADC(3);
    h.state().start(nullptr);
    EXPECT_TRUE(waitFor([&] { return BlockHarness::output(input) == 1.0f && BlockHarness::output(adc) == 1.5f; }));
    ASSERT_EQ(control->command("set di 3 0"), "ok");
    EXPECT_TRUE(waitFor([&] { return BlockHarness::output(input) == 0.0f; }));
    h.state().stop();
}

// The robot keeps the levels after the program ends.
TEST_F(ClosedLoop, OutputLevelsAreReadBackFromTheRobot)
{
    BlockHarness h(StepMode_t::FAST);
    auto* output = h.add<DigitalOutput>();
    auto* relay = h.add<Relay>();
    output->setDo(3);
    relay->setDo(2);
    BlockHarness::setInput(output, 0, 1);
    BlockHarness::setInput(relay, 0, 0.5f);
    h.state().start(nullptr);
    EXPECT_TRUE(waitFor([&] { return sim_get("do 2") == std::vector<double>{1.0}; }));
    EXPECT_TRUE(waitFor([&] { return sim_get("relay 1") == std::vector<double>{1.0}; }));
    h.state().stop();
    // The robot's clock moves only with exchanges: three cycles' worth came after the program ended.
    ASSERT_TRUE(waitForRobotTime(3 * TesView::MINMUMSTEPTIME));
    EXPECT_EQ(sim_get("outputs").at(0), 4.0);
    EXPECT_EQ(sim_get("relay 0"), std::vector<double>{0.0});
    EXPECT_EQ(sim_get("relay 1"), std::vector<double>{1.0});
}

TEST_F(ClosedLoop, NorthStarRoomIsEchoedWithThePoseInThatRoom)
{
    ASSERT_EQ(control->command("northstar 7 100 -50"), "ok");
    ASSERT_EQ(control->command("pose 300 200 0"), "ok");
    BlockHarness h(StepMode_t::FAST);
    auto* nstar = h.add<NStar>();
    nstar->setRoom(7);
    h.state().start(nullptr);
    EXPECT_TRUE(waitFor([&] { return nstar->room() == 7 && nstar->spots() == 2; }));
    EXPECT_EQ(sim_get("room"), std::vector<double>{7.0});
    EXPECT_TRUE(waitFor([&] { return BlockHarness::output(nstar, 0) == -200.0f; }));
    EXPECT_EQ(BlockHarness::output(nstar, 1), -250.0f);
    EXPECT_EQ(BlockHarness::output(nstar, 3), 2.0f);
    h.state().stop();
}

// Five presses forward and one to the left, at the panel's speed of 20 per press.
TEST_F(ClosedLoop, ControlPanelExampleDrivesByHand)
{
    std::unique_ptr<State> state = loadExample("controlpanel.tsn");
    ASSERT_NE(state, nullptr);
    ControlPanel* panel = nullptr;
    for (Node* n : state->nodeList())
        panel = panel ? panel : dynamic_cast<ControlPanel*>(n);
    ASSERT_NE(panel, nullptr);
    state->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return state->running(); }));
    ASSERT_TRUE(waitForRobotTime(100));
    // The presses and the stop are taken while the world holds; between them it drives for one
    // second by the robot's clock.
    ASSERT_TRUE(holdWorld());
    for (int i = 0; i < 5; ++i)
        panel->press(ControlPanel::North);
    panel->press(ControlPanel::West);
    ASSERT_TRUE(
        waitFor([&] { return BlockHarness::output(panel, 0) == 100.0f && BlockHarness::output(panel, 1) == 20.0f; }));
    ASSERT_TRUE(runWorldFor(1000));
    panel->press(ControlPanel::Stop);
    ASSERT_TRUE(
        waitFor([&] { return BlockHarness::output(panel, 0) == 0.0f && BlockHarness::output(panel, 1) == 0.0f; }));
    ASSERT_TRUE(releaseWorld());
    const std::vector<double> pose = settledPose();
    state->stop();
    ASSERT_EQ(pose.size(), 3u);
    EXPECT_NEAR(pose[0], 100.0, 20.0);
    EXPECT_NEAR(pose[1], 20.0, 6.0);
    EXPECT_NEAR(pose[2], 0.0, 0.5);
}

} // namespace
