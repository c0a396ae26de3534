// What the library exchanges with the simulated robot, in both exchange modes.
#include "linkfixture.h"

#include "omnikinematics.h"
#include "world.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

class ExchangeTest : public LinkFixture
{};

TEST_F(ExchangeTest, InfoArrivesAfterConnectedAndFollowsThePassiveFlag)
{
    connect();
    ASSERT_TRUE(_callbacks->waitFor("info"));
    EXPECT_EQ(_callbacks->events(), std::vector<std::string>({"connected", "info"}));
    TesvaronInfo info = _com->tesvaronInfo();
    EXPECT_EQ(info.message().substr(0, 8), "iod:101\n");
    EXPECT_NE(info.message().find("\n----------------------\n"), std::string::npos);
    EXPECT_FALSE(info.isPassiveMode());
    _callbacks->clear();
    simOk("passive on");
    ASSERT_TRUE(_callbacks->waitFor("info"));
    EXPECT_TRUE(_com->tesvaronInfo().isPassiveMode());
}

TEST_F(ExchangeTest, VelocityMovesTheRobotAsTheKinematicsSayAndOdometryReadsItBack)
{
    simOk("pause");
    connect(true);
    const tessim::BodyVelocity body{100.0, -50.0, 20.0}; // mm/s, mm/s, deg/s
    const tessim::WheelSpeeds wheels = tessim::omni::wheelsForBody(body);
    const float rpm[3] = {float(wheels.v1), float(wheels.v2), float(wheels.v3)};
    for (unsigned k = 0; k < 3; ++k)
        _com->addVelocity(k, rpm[k], 1.0f);
    ASSERT_TRUE(_com->update());
    simOk("step 200");

    // The same command on a world of our own, stepped alike, must land on the same pose.
    tessim::World expected;
    tesproto::CommandMessage command;
    for (int k = 0; k < 3; ++k) {
        command.motors[k].velocityRequested = true;
        command.motors[k].rpm = rpm[k];
    }
    expected.applyCommand(command);
    for (int i = 0; i < 200; ++i)
        expected.step();
    std::vector<double> pose = sim("get pose");
    ASSERT_EQ(pose.size(), 3u);
    EXPECT_NEAR(pose[0], expected.pose().x, 1e-6);
    EXPECT_NEAR(pose[1], expected.pose().y, 1e-6);
    EXPECT_NEAR(pose[2], expected.pose().phi, 1e-6);
    // Two seconds of a 50 ms lag: the rotation is within a lag's worth of 40 degrees.
    EXPECT_NEAR(pose[2], 40.0, 20.0 * 0.06);

    ASSERT_TRUE(_com->update());
    float x, y, phi;
    _com->getOdometry(&x, &y, &phi);
    EXPECT_NEAR(x, pose[0], 1e-3);
    EXPECT_NEAR(y, pose[1], 1e-3);
    EXPECT_NEAR(phi, pose[2], 1e-3);
    for (unsigned k = 0; k < 3; ++k)
        EXPECT_NEAR(_com->actualVelocity(k), rpm[k], std::abs(rpm[k]) * 1e-3) << "motor " << k;

    // Without a new request the set speeds fall to 0 with the next exchange.
    ASSERT_TRUE(_com->update());
    simOk("step 100");
    EXPECT_NEAR(sim("get motor 0").at(0), 0.0, 1e-3);
}

TEST_F(ExchangeTest, OutputsAndRelaysLatchAndUnknownNamesAreIgnored)
{
    connect(true);
    _com->setDigitalOutput("DO3", true);
    _com->setDigitalOutput("R1", true);
    _com->setPowerOutput(50.0f);
    ASSERT_TRUE(_com->update());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(_com->update());
    EXPECT_EQ(sim("get outputs"), std::vector<double>({8.0, 2.0, 50.0}));
    _com->setDigitalOutput("DO9", true);
    _com->setDigitalOutput("R2", true);
    _com->setDigitalOutput("DO", true);
    _com->setDigitalOutput("DO3", false);
    ASSERT_TRUE(_com->update());
    EXPECT_EQ(sim("get outputs"), std::vector<double>({0.0, 2.0, 50.0}));
    EXPECT_NEAR(_com->powerOutputCurrent(), 1.0f, 1e-6);
}

TEST_F(ExchangeTest, DistanceSensorsCountFromOneAndReadTheWall)
{
    // Facing the wall at x = 2000 from 500 mm beyond the sensor rim.
    simOk("pause");
    simOk("pose 1365 0 0");
    connect(true);
    ASSERT_TRUE(_com->update());
    EXPECT_NEAR(_com->distance(1), 0.2 + 200.0 / (500.0 - 15.0), 1e-5) << "sensor 1 points ahead";
    EXPECT_NEAR(_com->distance(1), sim("get distance 1").at(0), 1e-6);
    EXPECT_NEAR(_com->distance(5), 0.45, 1e-6) << "sensor 5 at 160 degrees sees nothing in range";
    EXPECT_EQ(_com->distance(0), 0.0f);
    EXPECT_EQ(_com->distance(10), 0.0f);
    // Facing +y, sensor 5 points at 90 + 160 = 250 degrees; an obstacle of radius 100 whose centre
    // lies on that ray 400 mm beyond the rim leaves 300 mm to see.
    const double heading = 250.0 * M_PI / 180.0;
    const double cx = 1000.0 + 535.0 * std::cos(heading);
    const double cy = 535.0 * std::sin(heading);
    // A decimal point, whatever the locale: std::to_string would write a comma in German.
    simOk(QString::asprintf("obstacle %f %f 100", cx, cy).toStdString());
    simOk("pose 1000 0 90");
    ASSERT_TRUE(_com->update());
    EXPECT_NEAR(_com->distance(5), 0.2 + 200.0 / (300.0 - 15.0), 1e-4);
    for (unsigned n = 1; n <= 9; ++n)
        EXPECT_NEAR(_com->distance(n), sim("get distance " + std::to_string(n)).at(0), 1e-6) << "sensor " << n;
}

TEST_F(ExchangeTest, InputsReadingsAndNorthStarArrive)
{
    simOk("pause");
    simOk("set di 2 1");
    simOk("set adc 3 1.25");
    simOk("set encoder 500");
    simOk("pose -300 200 45");
    connect(true);
    NorthStarCommand room;
    room.setRoomId(7);
    _com->setNorthStarCommand(room);
    _com->setGripperClosed(true);
    _com->setGripperEnabled(true);
    ASSERT_TRUE(_com->update());
    simOk("step 60");
    ASSERT_TRUE(_com->update());
    EXPECT_TRUE(_com->digitalInput("DI2"));
    EXPECT_FALSE(_com->digitalInput("DI1"));
    EXPECT_FLOAT_EQ(_com->analogInput(3), 1.25f);
    int velocity = 0, position = 0;
    _com->encoderInput(&velocity, &position);
    EXPECT_EQ(velocity, 500);
    EXPECT_EQ(position, 300);
    EXPECT_TRUE(_com->isGripperClosed());
    EXPECT_FALSE(_com->isGripperOpened());
    NorthStarReadings n = _com->northStarReadings();
    EXPECT_EQ(n.roomId(), 7);
    EXPECT_EQ(n.posX(), -300);
    EXPECT_EQ(n.posY(), 200);
    EXPECT_NEAR(n.posTheta(), 0.7853982f, 1e-6);
    EXPECT_GT(_com->voltageBatt1plus2(), 20.0f);
    EXPECT_GT(_com->current(), 0.0f);
    EXPECT_EQ(_com->serialLineFrequency(), 100);
}

TEST_F(ExchangeTest, AsynchronousExchangeRunsByItself)
{
    connect();
    EXPECT_TRUE(_com->isAsyncCommunication());
    _com->setDigitalOutput("DO1", true);
    EXPECT_TRUE(TestWait::waitFor([&] { return sim("get outputs").at(0) == 2.0; }));
}

TEST_F(ExchangeTest, DrivenExchangeWaitsForUpdate)
{
    connect(true);
    _com->setDigitalOutput("DO2", true);
    EXPECT_TRUE(TestWait::holdsFor([&] { return sim("get outputs").at(0) == 0.0; }, 150ms))
        << "no exchange without update()";
    ASSERT_TRUE(_com->update());
    EXPECT_EQ(sim("get outputs").at(0), 4.0);
}

TEST_F(ExchangeTest, SwitchingModesWhileConnectedLosesNothing)
{
    simOk("pause");
    connect(true);
    // A request set while driven goes out with the first asynchronous exchange.
    _com->setOdometry(10.0f, 20.0f, 30.0f);
    _com->setDigitalOutput("DO0", true);
    _com->startAsyncCommunication();
    ASSERT_TRUE(TestWait::waitFor([&] { return sim("get odometry") == std::vector<double>({10.0, 20.0, 30.0}); }));
    // A request set while asynchronous goes out with update() after switching back.
    _com->stopAsyncCommunication();
    _com->resetPosition(1, true);
    _com->setOdometry(-1.0f, -2.0f, -3.0f);
    ASSERT_TRUE(_com->update());
    EXPECT_EQ(sim("get odometry"), std::vector<double>({-1.0, -2.0, -3.0}));
    EXPECT_EQ(sim("get outputs").at(0), 1.0) << "latched values survive both switches";
    for (int i = 0; i < 5; ++i) {
        (i % 2 ? _com->startAsyncCommunication() : _com->stopAsyncCommunication());
        EXPECT_TRUE(_com->update()) << "update works in either mode, round " << i;
    }
    EXPECT_TRUE(_com->isConnected());
}

TEST_F(ExchangeTest, ShutdownRequestEndsTheLinkInAnOrderlyWay)
{
    connect(true);
    ASSERT_TRUE(_callbacks->waitFor("info"));
    _com->setShutdown();
    _com->update();
    ASSERT_TRUE(_callbacks->waitFor("closed"));
    EXPECT_EQ(_callbacks->events(), std::vector<std::string>({"connected", "info", "closed"}));
    EXPECT_EQ(sim("get status").at(2), 1.0);
}

TEST_F(ExchangeTest, CallsFromManyThreadsAtOnce)
{
    connect(true);
    std::atomic<bool> done{false};
    std::atomic<bool> linked{true};
    std::atomic<int> programRounds{0}, imageRounds{0};
    // Between two links the program thread waits for the next one instead of failing over and over.
    std::thread program([&] {
        while (!done) {
            for (unsigned k = 0; k < 3; ++k) {
                _com->addVelocity(k, 100.0f, 1.0f);
                (void)_com->position(k);
            }
            _com->setDigitalOutput("DO1", true);
            const bool answered = _com->update();
            ++programRounds;
            programRounds.notify_all();
            if (!answered)
                linked.wait(false);
        }
    });
    // As the image thread waits for a new picture, this one waits for the next exchange.
    std::thread images([&] {
        for (int seen = programRounds; !done; seen = programRounds) {
            if (_com->isConnected() && _com->lockImage())
                _com->unlockImage();
            ++imageRounds;
            programRounds.wait(seen);
        }
    });
    // A failed assertion below returns early: the threads still end before they go out of scope.
    struct Joiner
    {
        std::atomic<bool>& done;
        std::atomic<bool>& linked;
        std::atomic<int>& programRounds;
        std::thread& program;
        std::thread& images;
        ~Joiner()
        {
            done = true;
            linked = true;
            linked.notify_all();
            program.join();
            ++programRounds;
            programRounds.notify_all();
            images.join();
        }
    } joiner{done, linked, programRounds, program, images};
    // Both threads have gone round a few times in the mode the link is in.
    const auto bothRanOn = [&] {
        const int program = programRounds, images = imageRounds;
        return TestWait::waitFor([&] { return programRounds >= program + 5 && imageRounds >= images + 5; });
    };
    _com->setImageRequest(true);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(bothRanOn()) << "driven, round " << round;
        _com->startAsyncCommunication();
        ASSERT_TRUE(bothRanOn()) << "asynchronous, round " << round;
        _com->stopAsyncCommunication();
        linked = false;
        _com->close();
        // The robot has one client slot: a new link before it has let the old one go gets BUSY.
        ASSERT_TRUE(TestWait::waitFor([&] { return sim("get status").at(0) == 0.0; })) << "round " << round;
        ASSERT_TRUE(_com->connectToHost(_sim->address().c_str(), false));
        linked = true;
        linked.notify_all();
    }
    ASSERT_TRUE(bothRanOn()) << "on the last link";
    EXPECT_TRUE(_com->isConnected());
}

// A program thread that keeps exchanging reads the robot's messages itself. What they mean still
// reaches the callbacks on the library's thread, in order: a new information record, and the end
// of the link, whichever way it comes. A dropped link is met by the exchange that waits for its
// answer (a failed read) or by the send of the next one (a failed write), whichever comes first.
TEST_F(ExchangeTest, WhatAWaitingExchangeReadsIsReportedOnTheLibraryThread)
{
    _com->setTimeout(300);
    const struct
    {
        const char* ending;
        std::vector<std::string> reported; // any one of them
    } cases[] = {{"garbage", {"error 3"}}, {"drop", {"error 3", "error 2"}}, {"silence on", {"error 6"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        _callbacks->clear();
        connect(true);
        ASSERT_TRUE(_callbacks->waitFor("info"));
        _callbacks->clear();
        std::atomic<bool> done{false};
        std::atomic<int> answers{0};
        // Each exchange waits for the robot's answer. After the first one that fails, at the end of the
        // link or in the robot's silence, the thread waits for the end of the case.
        std::thread program([&] {
            while (!done && _com->update())
                ++answers;
            done.wait(false);
        });
        const std::thread::id programThread = program.get_id();
        ASSERT_TRUE(TestWait::waitFor([&] { return answers > 0; }));
        simOk("passive on");
        const bool informed = _callbacks->waitFor("info");
        simOk(c.ending);
        const bool ended = _callbacks->waitFor("closed");
        done = true;
        done.notify_all();
        program.join();
        ASSERT_TRUE(informed && ended) << ::testing::PrintToString(_callbacks->events());
        const std::vector<std::string> events = _callbacks->events();
        EXPECT_TRUE(std::any_of(c.reported.begin(), c.reported.end(), [&](const std::string& error) {
            return events == std::vector<std::string>({"info", error, "closed"});
        })) << ::testing::PrintToString(events);
        EXPECT_TRUE(_callbacks->ranOnlyOff(programThread));
        EXPECT_TRUE(_callbacks->ranOnlyOff(std::this_thread::get_id()));
        ASSERT_TRUE(TestWait::waitFor([&] { return _com->state() == 0; }));
        simOk("passive off");
    }
}

// Readings belong to one link: a program must not run on the last values of a robot that is gone.
TEST_F(ExchangeTest, ReadingsAreClearedWhenTheLinkEnds)
{
    auto live = [&] { return _com->voltageBatt1plus2() > 20.0f && _com->distance(1) > 0.0f; };
    auto cleared = [&] {
        float x = 1.0f, y = 1.0f, phi = 1.0f;
        _com->getOdometry(&x, &y, &phi);
        return _com->voltageBatt1plus2() == 0.0f && _com->distance(1) == 0.0f && x == 0.0f
            && _com->northStarReadings().sequenceNo() == 0 && _com->serialLineFrequency() == 0;
    };
    for (const char* ending : {"close", "drop"}) {
        SCOPED_TRACE(ending);
        _callbacks->clear();
        connect(true);
        ASSERT_TRUE(exchangeUntil(live));
        if (std::string(ending) == "close")
            _com->close();
        else
            simOk("drop");
        ASSERT_TRUE(_callbacks->waitFor("closed"));
        EXPECT_TRUE(cleared());
        ASSERT_TRUE(TestWait::waitFor([&] { return _com->state() == 0; }));
    }
    _callbacks->clear();
    connect(true);
    EXPECT_TRUE(exchangeUntil(live)) << "a new link brings new readings";
}
