// The NorthStar block: the pose against the user's origin, the room command, the origin in
// project files and the readings its dialog shows.
#include "blocktypetable.h"
#include "nstar.h"
#include "recordingrobot.h"
#include "support/blockharness.h"

#include "dialogview.h"
#include "nodedialog.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;

TEST(NStarPose, OriginMinusReadingTurnedByTheOriginHeading)
{
    // In the second case origin minus reading is (0, -10). Seen from an origin turned by 90
    // degrees that is (-10, 0), and the heading is 0 - 90 = -90 degrees. In the third the headings
    // differ by 6 radians, about 343.8 degrees, which wraps to -16.2. Positions are turned by the
    // origin's heading alone; the reading's heading affects only phi.
    const struct
    {
        NStar::Pose reading, origin;
        float x, y, phi;
    } cases[] = {
        {{120, -40, 0}, {0, 0, 0}, -120, 40, 0},       {{100, 60, 0}, {100, 50, PI / 2}, -10, 0, -90.00002f},
        {{0, 0, 3.0}, {0, 0, -3.0}, 0, 0, -16.22525f}, {{110, 20, PI / 6}, {10, 20, PI / 6}, -86.60254f, 50, 0},
        {{0, 0, -3.0}, {0, 0, 3.0}, 0, 0, 16.22525f},
    };
    for (const auto& c : cases) {
        const NStar::Output out = NStar::relativePose(c.reading, c.origin);
        EXPECT_NEAR(out.x, c.x, 1e-4) << c.reading.x;
        EXPECT_NEAR(out.y, c.y, 1e-4) << c.reading.x;
        EXPECT_NEAR(out.phi, c.phi, 1e-4) << c.reading.heading;
    }
}

// An origin heading from a file can be anything; the heading output still lands in [-180, 180].
TEST(NStarPose, HugeHeadingsWrapWithoutEndlessLoop)
{
    // At 1e300 neighbouring doubles lie much further apart than 360, so taking off one turn at a
    // time would never change the value. At 1e12 such a loop would need over a hundred billion
    // passes. The last value is seven whole turns in radians.
    for (double heading : {1e300, -1e300, 1e12, 7.0 * 360.0 / 57.29579}) {
        const float phi = NStar::relativePose({0, 0, 0}, {0, 0, heading}).phi;
        EXPECT_GE(phi, -180.0f) << heading;
        EXPECT_LE(phi, 180.0f) << heading;
    }
}

class NStarBlock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerBlockTypes();
        block = h.add<NStar>();
    }
    // Sets the pose the robot reports from the next cycle on. x and y are narrowed to 16 bits, so
    // they must lie within -32768 to 32767; theta is in radians.
    void read(int x, int y, float theta)
    {
        robot.northStar.setPosX(std::int16_t(x));
        robot.northStar.setPosY(std::int16_t(y));
        robot.northStar.setPosTheta(theta);
    }

    BlockHarness h;
    RecordingRobot robot;
    NStar* block = nullptr;
};

TEST_F(NStarBlock, OutputsAndTheRoomCommandInEveryCycle)
{
    read(120, -40, 0);
    robot.northStar.setNumSpotsVisible(2);
    h.step(2);
    // The room command is repeated in each cycle even though the room has not changed.
    EXPECT_EQ(robot.take(), QStringList({"setNorthStarCommand(0)", "setNorthStarCommand(0)"}));
    EXPECT_EQ(BlockHarness::output(block, 0), -120.0f);
    EXPECT_EQ(BlockHarness::output(block, 1), 40.0f);
    EXPECT_EQ(BlockHarness::output(block, 2), 0.0f);
    EXPECT_EQ(BlockHarness::output(block, 3), 2.0f);

    block->setRoom(7);
    h.step(2);
    EXPECT_EQ(robot.take(), QStringList({"setNorthStarCommand(7)", "setNorthStarCommand(7)"}));
    // Only the low byte of the room counts, read as a signed number: 255 becomes -1, and 259
    // becomes 3.
    block->setRoom(255);
    EXPECT_EQ(block->commandRoom(), -1);
    block->setRoom(256 + 3);
    EXPECT_EQ(block->commandRoom(), 3);
}

TEST_F(NStarBlock, SetOriginZeroesTheNextOutputs)
{
    read(300, 200, 1.0f);
    h.step();
    // The cycle before this has read the pose that now becomes the origin. With position and
    // heading equal, all three differences are exactly 0.
    block->setOrigin();
    h.step();
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(BlockHarness::output(block, i), 0.0f) << i;
    // Only y moves, but the origin's heading of 1 radian turns the offset (0, -10), so x becomes
    // -10 * sin(1), about -8.4.
    read(300, 210, 1.0f);
    h.step();
    EXPECT_NE(BlockHarness::output(block, 0), 0.0f);
}

TEST_F(NStarBlock, OriginInTheFileRoomNot)
{
    EXPECT_EQ(block->saveParams(), (QMap<QString, QString>{{"originX", "0"}, {"originY", "0"}, {"originPhi", "0"}}));
    block->setParams({{"originX", "100.25"}, {"originY", "-50"}, {"originPhi", "1.5707963"}});
    // The room is set to show that it does not appear among the saved keys. The heading is written
    // with six significant digits, so 1.5707963 comes back as 1.5708.
    block->setRoom(9);
    EXPECT_EQ(block->saveParams(),
              (QMap<QString, QString>{{"originX", "100.25"}, {"originY", "-50"}, {"originPhi", "1.5708"}}));
    // Text that is no number, a value that is not finite and a missing key all give 0. The origin
    // loaded before is not kept.
    block->setParams({{"originX", "east"}, {"originPhi", "inf"}});
    const NStar::Pose o = block->origin();
    EXPECT_EQ(o.x, 0.0);
    EXPECT_EQ(o.y, 0.0);
    EXPECT_EQ(o.heading, 0.0);
}

TEST_F(NStarBlock, ReadingsForTheDialogAndItsUpdateEvents)
{
    // Before the first cycle both spots report 100, not 0.
    EXPECT_EQ(block->magSpot0(), 100u);
    EXPECT_EQ(block->magSpot1(), 100u);
    robot.northStar.setMagSpot0(20000);
    robot.northStar.setMagSpot1(65535);
    robot.northStar.setSequenceNo(42);
    robot.northStar.setRoomId(-3);
    h.step();
    EXPECT_EQ(block->magSpot0(), 20000u);
    // The full 16-bit range must stay positive; as a signed 16-bit number this reading would be
    // -1. The room number below, in contrast, is signed.
    EXPECT_EQ(block->magSpot1(), 65535u);
    EXPECT_EQ(block->sequenceNo(), 42u);
    EXPECT_EQ(block->room(), -3);

    // One update per cycle while the dialog is open, none once it is gone.
    DialogView view(nullptr);
    view.show();
    block->showDialog(&view, false);
    auto* dialog = qobject_cast<NodeDialog*>(block->dialog());
    ASSERT_NE(dialog, nullptr);
    QSignalSpy updates(dialog, &NodeDialog::updateCustomWidget);
    h.step(3);
    // No event loop runs in the test, so the updates posted during the three cycles are delivered
    // here. Counting three shows that they are not merged into one.
    QCoreApplication::sendPostedEvents(dialog);
    EXPECT_EQ(updates.count(), 3);
    delete dialog;
    // The block must have noticed that its dialog is gone; this cycle passes simply by not
    // touching the deleted object.
    h.step();
}

} // namespace
