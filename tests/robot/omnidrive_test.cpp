/*
 * Checks the conversion between a robot's velocity and the speeds of its three wheels, in both
 * directions, first through the static functions and then through the block. The block takes the
 * wanted velocity on the left and gives wheel speeds on the right, while measured wheel speeds
 * enter at the top and the resulting velocity leaves at the bottom. The two helpers near the end
 * reach those top and bottom slots.
 */
#include "blocktypetable.h"
#include "omnidrive.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

namespace {

// A robot velocity, with omega in degrees per second, and the wheel speeds that belong to it.
struct DriveCase
{
    float vx, vy, omega;
    float v1, v2, v3;
};

// Reference values computed independently with the drive's matrix in double precision.
const DriveCase DRIVECASES[] = {
    {0, 100, 0, 190.985931f, -381.971863f, 190.985931f},
    {0, 0, 360, 3000, 3000, 3000},
    {100, 0, 0, -330.797333f, 0, 330.797333f},
    {100, 50, 30, 14.695632f, 59.014072f, 676.290283f},
    {-200, 120, -45, 515.777771f, -833.366211f, -807.411560f},
};

TEST(Omnidrive, WheelSpeedsAndBack)
{
    for (const DriveCase& c : DRIVECASES) {
        SCOPED_TRACE(::testing::Message() << c.vx << ", " << c.vy << ", " << c.omega);
        const Omnidrive::Wheels w = Omnidrive::wheelsFor({c.vx, c.vy, c.omega});
        EXPECT_NEAR(w.v1, c.v1, 1e-3);
        EXPECT_NEAR(w.v2, c.v2, 1e-3);
        EXPECT_NEAR(w.v3, c.v3, 1e-3);
        // Feeding the computed wheel speeds back must return the original velocity, so both
        // directions have to be changed together.
        const Omnidrive::Velocity v = Omnidrive::velocityFor(w);
        EXPECT_NEAR(v.x, c.vx, 1e-3);
        EXPECT_NEAR(v.y, c.vy, 1e-3);
        EXPECT_NEAR(v.omega, c.omega, 1e-3);
    }
}

// The measured rotation keeps the wrap that stored programs rely on, sign of the whole part.
TEST(Omnidrive, MeasuredRotationWrapsAtWholeTurns)
{
    // The results match rounding down to a whole number, taking its remainder by 360 with the sign
    // kept, and adding the fraction back. So -359.5 goes to -360, remainder 0, plus 0.5, while
    // -0.5 stays as it is. 3e9 lies beyond a 32-bit int and still has to leave 120.
    const std::pair<float, float> cases[] = {{370.25f, 10.25f}, {-370.25f, -10.25f}, {-0.5f, -0.5f}, {-359.5f, 0.5f},
                                             {720, 0},          {359.75f, 359.75f},  {3e9f, 120},    {-3e9f, -120}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Omnidrive::wrappedRotation(in), out) << in;
}

// Gives a top slot a fixed value through its scale function, without a link. The index must belong
// to an existing data slot, because the cast's result is used directly.
void setTopInput(Node* node, unsigned index, float value)
{
    auto* slot = dynamic_cast<DataSlot*>(node->getSlot(SlotPosition_t::TOP, index));
    slot->setScaleFunction(1);
    slot->setParameter(0, value);
}

float bottomOutput(const Node* node, unsigned index)
{
    return node->getSlot(SlotPosition_t::BOTTOM, index)->toValueSlot()->getFloat();
}

TEST(Omnidrive, BlockUsesAllFourSides)
{
    registerBlockTypes();
    BlockHarness h;
    auto* drive = h.add<Omnidrive>();
    BlockHarness::setInputs(drive, 0, 0, 360);
    for (unsigned i = 0; i < 3; ++i)
        setTopInput(drive, i, 3000);
    h.step();
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_NEAR(BlockHarness::output(drive, i), 3000, 1e-3);
    EXPECT_NEAR(bottomOutput(drive, 0), 0, 1e-3);
    EXPECT_NEAR(bottomOutput(drive, 1), 0, 1e-3);
    EXPECT_NEAR(bottomOutput(drive, 2), 0, 1e-3); // 360 deg/s wraps to 0
    setTopInput(drive, 0, 100);                   // wheel 1 slower: the robot drifts along +x
    h.step();
    // Sideways speed comes from wheel 3 minus wheel 1, here 3000 - 100 = 2900, divided by the
    // square root of 3 and K. Wheel 2 has no part in it.
    EXPECT_NEAR(bottomOutput(drive, 0), 2900 / 1.7320508075688772 / Omnidrive::K, 1e-3);
}

} // namespace
