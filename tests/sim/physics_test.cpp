// The simulated robot's physics, used directly.
#include "distancesensor.h"
#include "gripper.h"
#include "motormodel.h"
#include "omnikinematics.h"
#include "world.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tessim;

namespace {

// Converts a body velocity into the three wheel speeds and asks for velocity control on each
// motor; the other fields keep their defaults. The rpm values are narrowed to float, so distances
// driven this way are checked to 1e-3, not 1e-9.
tesproto::CommandMessage velocityCommand(const BodyVelocity& body)
{
    WheelSpeeds w = omni::wheelsForBody(body);
    tesproto::CommandMessage c;
    const double rpm[3] = {w.v1, w.v2, w.v3};
    for (int k = 0; k < 3; ++k) {
        c.motors[k].velocityRequested = true;
        c.motors[k].rpm = static_cast<float>(rpm[k]);
    }
    return c;
}

// One step is 10 ms of simulated time, so 100 steps are one second whatever the wall clock does.
void run(World& world, int steps)
{
    for (int i = 0; i < steps; ++i)
        world.step();
}

} // namespace

// A pure translation gives wheel speeds that add up to zero (50 - 100 + 50), while a pure rotation
// gives the same speed on all three. The 100 is in vy, so this motion runs along the robot's y
// axis.
TEST(PhysicsTest, OmnidriveFormulasForKnownVelocities)
{
    const double K = 3.819718577777444;
    WheelSpeeds ahead = omni::wheelsForBody({0.0, 100.0, 0.0});
    EXPECT_NEAR(ahead.v1, 50.0 * K, 1e-9);
    EXPECT_NEAR(ahead.v3, 50.0 * K, 1e-9);
    EXPECT_NEAR(ahead.v2, -100.0 * K, 1e-9);
    WheelSpeeds turn = omni::wheelsForBody({0.0, 0.0, 360.0});
    for (double v : {turn.v1, turn.v2, turn.v3})
        EXPECT_NEAR(v, 785.398175 * K, 1e-6);
}

TEST(PhysicsTest, WheelsToBodyIsTheExactInverse)
{
    // Each axis alone, then mixtures with both signs, so that a swapped axis or a lost sign in
    // either direction of the conversion shows up.
    const BodyVelocity cases[] = {{100, 0, 0}, {0, -250, 0}, {0, 0, -90}, {123.4, -56.7, 89.0}, {-400, 300, 720}};
    for (const BodyVelocity& b : cases) {
        BodyVelocity back = omni::bodyForWheels(omni::wheelsForBody(b));
        EXPECT_NEAR(back.vx, b.vx, 1e-9);
        EXPECT_NEAR(back.vy, b.vy, 1e-9);
        EXPECT_NEAR(back.omega, b.omega, 1e-9);
    }
}

TEST(PhysicsTest, MotorFollowsFirstOrderAndBrakesAtOnce)
{
    MotorModel motor;
    motor.setTarget(1000.0);
    double tau = motor.timeConstant();
    EXPECT_NEAR(tau, 0.05, 1e-12);
    // 0.05 s / 0.01 s is 5 steps; rounding keeps a quotient such as 4.999 from being cut to 4.
    int steps = static_cast<int>(std::lround(tau / World::StepSeconds));
    for (int i = 0; i < steps; ++i)
        motor.step(World::StepSeconds);
    // The tight tolerance needs an exact exponential update per step: 632.12 rpm. Plain Euler
    // steps would reach 1000 * (1 - 0.8^5) = 672.3.
    EXPECT_NEAR(motor.rpm(), 1000.0 * (1.0 - std::exp(-1.0)), 1e-6) << "63 % after one time constant";
    for (int i = 0; i < 100; ++i)
        motor.step(World::StepSeconds);
    EXPECT_NEAR(motor.rpm(), 1000.0, 1e-3);
    EXPECT_LT(motor.position(), 0) << "the encoder counts against positive rpm";
    motor.resetPosition();
    EXPECT_EQ(motor.position(), 0);
    // The target is still 1000 rpm here, yet the brake overrides it within a single step, without
    // the time constant.
    motor.setBrake(true);
    motor.step(World::StepSeconds);
    EXPECT_EQ(motor.rpm(), 0.0);
    EXPECT_GT(motor.current(), 0.0);
}

TEST(PhysicsTest, VelocityCommandMovesThePoseAndOdometryAlike)
{
    struct Case
    {
        double phi;
        BodyVelocity body;
        double dx;
        double dy;
    };
    // Two seconds at steady speed move 2 * v along the robot's own axes.
    const Case cases[] = {
        {0, {100, 0, 0}, 200, 0}, {90, {100, 0, 0}, 0, 200}, {0, {0, 50, 0}, 0, 100}, {180, {0, 50, 0}, 0, -100}};
    for (const Case& c : cases) {
        World world;
        world.setPose({0, 0, c.phi});
        // Odometry integrates along its own heading, so it must start at the same angle as the
        // pose for the two to agree.
        world.setOdometry({0, 0, c.phi});
        world.applyCommand(velocityCommand(c.body));
        // One second is 20 motor time constants. Measuring from the pose after it keeps the run-up
        // lag out of the expected distance: at phi 90, 100 mm/s along the robot's x for 2 s is 200
        // mm along the world's y.
        run(world, 100); // settle
        Pose start = world.pose();
        run(world, 200);
        EXPECT_NEAR(world.pose().x - start.x, c.dx, 1e-3) << "phi " << c.phi;
        EXPECT_NEAR(world.pose().y - start.y, c.dy, 1e-3) << "phi " << c.phi;
        EXPECT_NEAR(world.odometry().x, world.pose().x, 1e-9);
        EXPECT_NEAR(world.odometry().y, world.pose().y, 1e-9);
        EXPECT_FALSE(world.bumper());
    }
}

TEST(PhysicsTest, RotationWrapsTheHeading)
{
    World world;
    world.applyCommand(velocityCommand({0, 0, 90}));
    run(world, 100);
    double start = world.pose().phi;
    run(world, 300); // 270 degrees more
    // The heading goes from a little under 90 degrees to a little under 360, which is stored as a
    // small negative angle. The remainder folds the difference into -180..180, so 270 degrees of
    // turning reads as -90.
    double turned = std::remainder(world.pose().phi - start, 360.0);
    EXPECT_NEAR(turned, -90.0, 1e-3);
    EXPECT_GT(world.pose().phi, -180.0);
    EXPECT_LE(world.pose().phi, 180.0);
}

// Three seconds at 300 mm/s would cover almost 900 mm, but the wall at x = 2000 is only 300 mm
// from the starting centre. Odometry starts at 0, so passing 500 shows that it counts wheel turns,
// not real movement.
TEST(PhysicsTest, WallStopsTheRobotAndPressesTheBumperWhileOdometryRunsOn)
{
    World world;
    world.setPose({1700, 0, 0});
    world.applyCommand(velocityCommand({300, 0, 0}));
    run(world, 300);
    EXPECT_TRUE(world.bumper());
    EXPECT_LE(world.pose().x, 2000.0 - World::RobotRadius);
    // A step at this speed covers 3 mm, so the robot may come to rest slightly short of contact.
    EXPECT_GT(world.pose().x, 2000.0 - World::RobotRadius - 10.0);
    EXPECT_GT(world.odometry().x, 500.0) << "the wheels slip";
}

TEST(PhysicsTest, DistanceVoltageFollowsTheSensorCurve)
{
    struct Case
    {
        double mm;
        double volts;
    };
    // The curve rises linearly to 2.55 V at 40 mm, stays flat to 100 mm, then follows 0.2 + 200 /
    // (mm - 15) until it drops to a constant 0.45 V at 800 mm. A voltage does not identify one
    // distance: 1.275 V fits 20 mm and also about 201 mm.
    const Case cases[] = {{0, 0.0},
                          {20, 1.275},
                          {40, 2.55},
                          {100, 2.55},
                          {120, 0.2 + 200.0 / 105.0},
                          {500, 0.2 + 200.0 / 485.0},
                          {799, 0.2 + 200.0 / 784.0},
                          {800, 0.45},
                          {5000, 0.45}};
    for (const Case& c : cases)
        EXPECT_NEAR(distancesensor::voltageAt(c.mm), c.volts, 1e-9) << c.mm << " mm";
    // Sensors are numbered from 1 and sit 40 degrees apart, so sensor n points at 40 * (n - 1).
    EXPECT_EQ(distancesensor::headingDegrees(1), 0.0);
    EXPECT_EQ(distancesensor::headingDegrees(3), 80.0);
    EXPECT_EQ(distancesensor::headingDegrees(9), 320.0);
}

TEST(PhysicsTest, SensorsSeeWallsAndObstaclesInTheirDirection)
{
    World world;
    world.setPose({0, 1000, 90}); // facing the wall at y = 2000
    EXPECT_NEAR(world.distanceVoltage(1), distancesensor::voltageAt(1000 - distancesensor::RimRadius), 1e-9);
    // Facing +x, sensor 8 points at 280 degrees; an obstacle of radius 100 centred on its ray 400 mm
    // beyond the rim leaves 300 mm.
    world.setPose({0, 1000, 0});
    double heading = 280.0 * M_PI / 180.0;
    // The 535 mm are the 135 mm rim radius plus 400 mm; taking off the obstacle's radius of 100
    // leaves 300. Sensor 7's ray is 40 degrees away and misses the centre by about 344 mm.
    world.arena().addObstacle({535.0 * std::cos(heading), 1000 + 535.0 * std::sin(heading), 100});
    EXPECT_NEAR(world.distanceVoltage(8), distancesensor::voltageAt(300), 1e-9);
    EXPECT_NEAR(world.distanceVoltage(1), 0.45, 1e-9) << "1865 mm to the wall ahead";
    EXPECT_NEAR(world.distanceVoltage(7), 0.45, 1e-9) << "240 degrees passes the obstacle";
}

TEST(PhysicsTest, GripperTravelsInHalfASecondOnlyWhileEnabled)
{
    Gripper gripper;
    EXPECT_TRUE(gripper.isOpened());
    gripper.setClosed(true);
    for (int i = 0; i < 10; ++i)
        gripper.step(World::StepSeconds);
    EXPECT_TRUE(gripper.isOpened()) << "disabled: stays";
    gripper.setEnabled(true);
    // The ten disabled steps must not count: after 49 enabled ones the gripper is between its end
    // positions, neither opened nor closed, and the 50th completes the 0.5 s.
    for (int i = 0; i < 49; ++i)
        gripper.step(World::StepSeconds);
    EXPECT_FALSE(gripper.isOpened());
    EXPECT_FALSE(gripper.isClosed());
    gripper.step(World::StepSeconds);
    EXPECT_TRUE(gripper.isClosed());
}

TEST(PhysicsTest, SameStartAndCommandsGiveTheSameRun)
{
    // Each run builds its own world, so nothing carries over from the first to the second.
    auto runOnce = [] {
        World world;
        world.arena().addObstacle({500, 200, 150});
        world.applyCommand(velocityCommand({200, 80, 30}));
        run(world, 250);
        world.applyCommand(velocityCommand({-50, 0, -60}));
        run(world, 250);
        return world.readings(7);
    };
    tesproto::StateMessage a = runOnce();
    tesproto::StateMessage b = runOnce();
    // Comparing the encoded bytes covers the whole message as it is sent, without naming its
    // fields.
    EXPECT_EQ(tesproto::encodeState(a), tesproto::encodeState(b));
}

TEST(PhysicsTest, OutputsLatchAndRequestsActOnce)
{
    World world;
    tesproto::CommandMessage c;
    c.digitalOutputs = 0x09;
    c.relays = 0x01;
    c.powerOutput = 250.0f;
    c.setOdometry = true;
    c.odometryX = 5.0f;
    c.northStar.setRoomId(3);
    world.applyCommand(c);
    EXPECT_EQ(world.digitalOutputs(), 0x09);
    EXPECT_EQ(world.relays(), 0x01);
    EXPECT_EQ(world.powerOutput(), 100.0) << "clamped to full power";
    EXPECT_EQ(world.odometry().x, 5.0);
    // The message still carries odometryX = 5, but without the flag it is no longer a request to
    // set the odometry. No motor velocity is requested either, so the robot stands still.
    c.setOdometry = false;
    world.applyCommand(c);
    run(world, 10);
    EXPECT_EQ(world.odometry().x, 5.0) << "no motion, no odometry change";
    tesproto::StateMessage s = world.readings(1);
    EXPECT_EQ(s.northStar.roomId(), 3);
    EXPECT_EQ(s.northStar.numSpotsVisible(), 2u);
    EXPECT_EQ(s.northStar.sequenceNo(), 1u);
    EXPECT_FLOAT_EQ(s.powerOutputCurrent, 2.0f);
}

// Each room's spots fix the frame the sensor measures in; without spots it places nothing.
TEST(PhysicsTest, NorthStarMeasuresAgainstTheChosenRoom)
{
    World world;
    world.setPose({300.0, 200.0, 90.0});
    // Room 200 has its origin at (100, -50), so the robot at (300, 200) is measured at (200, 250)
    // there. Room 255 cannot be placed; as a signed byte it is the -1 of the last case, which sees
    // no spots and reads zero.
    ASSERT_TRUE(world.northStarRooms().place(200, 100.0, -50.0));
    EXPECT_FALSE(world.northStarRooms().place(255, 0.0, 0.0));
    const struct
    {
        // Room 200 does not fit a signed byte and travels as 200 - 256 = -56, which must still
        // find the room placed as 200.
        int room; // as sent: a signed byte
        unsigned spots;
        int x, y;
    } cases[] = {{0, 2, 300, 200}, {200 - 256, 2, 200, 250}, {-1, 0, 0, 0}};
    tesproto::CommandMessage c;
    for (const auto& k : cases) {
        c.northStar.setRoomId(static_cast<char>(k.room));
        world.applyCommand(c);
        const NorthStarReadings n = world.northStarReadings();
        EXPECT_EQ(n.roomId(), k.room);
        EXPECT_EQ(n.numSpotsVisible(), k.spots) << k.room;
        EXPECT_EQ(n.posX(), k.x) << k.room;
        EXPECT_EQ(n.posY(), k.y) << k.room;
    }
    // Room 0 worked in the first case without being placed, so it exists by default; once removed,
    // choosing it gives no spots and no signal strength.
    world.northStarRooms().remove(0);
    c.northStar.setRoomId(0);
    world.applyCommand(c);
    EXPECT_EQ(world.northStarReadings().numSpotsVisible(), 0u);
    EXPECT_EQ(world.northStarReadings().magSpot0(), 0u);
}
