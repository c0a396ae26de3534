/*
 * Checks the motor block against a recording robot: the commands it sends in a cycle, the readings
 * it turns into outputs, its zero point and its stored parameters. The fixture adds a fresh block
 * for each test, with no motor chosen, so a test picks one before it expects calls. Inputs and the
 * robot's readings are set before step(), and the log and outputs are compared afterwards. The
 * last test needs no block and checks the conversion between gains and slider positions.
 */
#include "blocktypetable.h"
#include "motor.h"
#include "recordingrobot.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

namespace {

class MotorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerBlockTypes();
        motor = h.add<Motor>();
    }

    BlockHarness h;
    RecordingRobot robot;
    Motor* motor = nullptr;
};

// One cycle of the motor block: the four inputs in slot order, the readings the robot supplies,
// then the expected calls and the three outputs.
struct MotorCase
{
    const char* what;
    float velocity, priority, resetPosition, brake;
    float libraryRpm, libraryCurrent;
    int libraryPosition;
    QStringList calls;
    float outVelocity, outPosition, outCurrent;
};

// Motor 2 throughout: the library numbers it 1.
TEST_F(MotorTest, ValuesAreTruncatedAndTheBrakeSendsNothingElse)
{
    // Velocity 99.9 and priority 1.9 go out as 99 and 1. The gains are the block's defaults and
    // are sent along with the velocity.
    const QStringList drive{"addVelocity(1, 99, 1)", "setKp(1, 0.9)", "setKi(1, 0.01)", "setKd(1, 0)"};
    // Readings are cut towards zero as well, so -123.9 gives -123 and a current of 0.8 gives 0.
    // The position changes its sign: 500 is output as -500. Reset and brake switch on at 0.5, so
    // 0.49 and 0.2 count as off. While braking, the velocity of 300 and the gains are held back,
    // but the reset call still goes out.
    const MotorCase cases[] = {
        {"truncation", 99.9f, 1.9f, 0, 0, 123.9f, 0.8f, 500, drive + QStringList{"resetPosition(1, false)"}, 123, -500,
         0},
        {"negative",
         -99.9f,
         1,
         0.49f,
         0.2f,
         -123.9f,
         -1.5f,
         -7,
         {"addVelocity(1, -99, 1)", "setKp(1, 0.9)", "setKi(1, 0.01)", "setKd(1, 0)", "resetPosition(1, false)"},
         -123,
         7,
         -1},
        {"brake", 300, 1, 0, 1, 0, 0, 0, {"setBrake(1, true)", "resetPosition(1, false)"}, 0, 0, 0},
        {"brake and reset", 300, 1, 0.5f, 0.5f, 0, 0, 0, {"setBrake(1, true)", "resetPosition(1, true)"}, 0, 0, 0},
    };
    motor->setMotor(2);
    for (const MotorCase& c : cases) {
        SCOPED_TRACE(c.what);
        BlockHarness::setInputs(motor, c.velocity, c.priority, c.resetPosition, c.brake);
        robot.rpm[1] = c.libraryRpm;
        robot.currents[1] = c.libraryCurrent;
        robot.positions[1] = c.libraryPosition;
        h.step();
        EXPECT_EQ(robot.take(), c.calls);
        EXPECT_EQ(BlockHarness::output(motor, 0), c.outVelocity);
        EXPECT_EQ(BlockHarness::output(motor, 1), c.outPosition);
        EXPECT_EQ(BlockHarness::output(motor, 2), c.outCurrent);
    }
}

TEST_F(MotorTest, NoMotorMakesNoCallAndOutputsZero)
{
    BlockHarness::setInputs(motor, 100, 1, 1, 0);
    // Non-zero readings for all three motors would show up on the outputs if the block read one of
    // them without a motor chosen.
    robot.rpm = {50, 50, 50};
    robot.currents = {2, 2, 2};
    h.step(3);
    EXPECT_TRUE(robot.take().isEmpty());
    EXPECT_EQ(BlockHarness::output(motor, 0), 0.0f);
    EXPECT_EQ(BlockHarness::output(motor, 2), 0.0f);
}

// The zero point is taken once per start, also when the robot's counter stands at 0 then.
TEST_F(MotorTest, ResetOnStartTakesTheZeroPointOncePerStart)
{
    motor->setMotor(1);
    motor->setResetOnStart(true);
    robot.positions[0] = 0;
    h.step();
    EXPECT_EQ(BlockHarness::output(motor, 1), 0.0f);
    // The zero point 0 was taken in the first cycle, so the output is 0 - (-120) = 120. A block
    // that took a stored 0 to mean "not yet taken" would take -120 now and output 0.
    robot.positions[0] = -120;
    h.step();
    EXPECT_EQ(BlockHarness::output(motor, 1), 120.0f);
    h.stop();
    h.start();
    h.step();
    // The new start takes -120 as its zero point, so the unchanged counter reads 0, and -150 then
    // gives 30.
    EXPECT_EQ(BlockHarness::output(motor, 1), 0.0f);
    robot.positions[0] = -150;
    h.step();
    EXPECT_EQ(BlockHarness::output(motor, 1), 30.0f);

    motor->setResetOnStart(false);
    h.stop();
    h.step();
    // Without the option no zero point is subtracted and the output is just the negated counter.
    EXPECT_EQ(BlockHarness::output(motor, 1), 150.0f);
}

TEST_F(MotorTest, ParametersFollowTheMotorNumber)
{
    EXPECT_EQ(motor->saveParams(), (QMap<QString, QString>{{"motor", "0"}}));
    // With motor 0 the other keys are ignored and the defaults stay. Correspondingly, a block
    // without a motor saves nothing but its number.
    motor->setParams({{"motor", "0"}, {"kp", "0.5"}, {"ki", "0.1"}, {"kd", "0.1"}, {"resetOnStart", "1"}});
    EXPECT_EQ(motor->kp(), 0.9f);
    EXPECT_EQ(motor->ki(), 0.01f);
    EXPECT_EQ(motor->kd(), 0.0f);
    EXPECT_FALSE(motor->resetOnStart());

    motor->setParams({{"motor", "3"}, {"kp", "0.5"}, {"ki", "x"}, {"kd", "0.125"}, {"resetOnStart", "7"}});
    EXPECT_EQ(motor->motor(), 3u);
    EXPECT_EQ(motor->kp(), 0.5f);
    EXPECT_EQ(motor->ki(), 0.01f); // did not parse: kept
    EXPECT_EQ(motor->kd(), 0.125f);
    EXPECT_TRUE(motor->resetOnStart());
    // An invalid motor number keeps the old one, and gains that are absent stay as they are. The
    // reset flag differs: text that is not a number switches it off.
    motor->setParams({{"motor", "-1"}, {"resetOnStart", "yes"}});
    EXPECT_EQ(motor->motor(), 3u);
    EXPECT_FALSE(motor->resetOnStart());

    // The saved brake value comes from the input, so a cycle has to run with the brake on before
    // saving.
    BlockHarness::setInputs(motor, 0, 1, 0, 1);
    h.step();
    EXPECT_EQ(
        motor->saveParams(),
        (QMap<QString, QString>{
            {"motor", "3"}, {"kp", "0.5"}, {"ki", "0.01"}, {"kd", "0.125"}, {"brake", "1"}, {"resetOnStart", "0"}}));
}

TEST(MotorDialogValues, SlidersStepInTwoHundredFiftyFifths)
{
    EXPECT_EQ(Motor::gainFromSlider(229), 229 * 0.003921569f);
    EXPECT_EQ(Motor::gainText(Motor::gainFromSlider(229)), "0.898");
    // The position is cut, not rounded: 0.01 * 255 = 2.55 gives 2. A gain of 0.9 lands on 229,
    // which reads back as about 0.898, so a trip through the slider can lower a gain slightly.
    EXPECT_EQ(Motor::sliderFromGain(0.9f), 229);
    EXPECT_EQ(Motor::sliderFromGain(0.01f), 2);
    EXPECT_EQ(Motor::gainFromSlider(255), 1.0f);
    EXPECT_EQ(Motor::choices(), QStringList({" --- ", "Motor 1", "Motor 2", "Motor 3"}));
}

} // namespace
