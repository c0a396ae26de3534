#pragma once

#include "comcenter.h"
#include "robotio.h"
#include "support/simcontrol.h"
#include "support/simprocess.h"
#include "support/waitfor.h"

#include "core/robotexchange.h"
#include "core/tesview.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// A simulator of its own, connected over the real link before each test: programs run against it,
// the test-control port reads and sets the simulated world. Subclasses register the block types they
// load and may hook in before the connection is made.
class RobotLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.running());
        control = std::make_unique<SimControl>(sim.controlPort());
        ASSERT_TRUE(control->connected());
        registerBlocks();
        prepare();
        com = std::make_unique<ComCenter>();
        com->setImagePort(0); // any free port: other tests run beside this one
        beforeConnecting();
        RobotExchange::install(com.get());
        RobotIo::install(com->io());
        State::initStateProcessor();
        com->setHostname(QString::fromStdString(sim.address()));
        QSignalSpy connected(com.get(), &ComCenter::connected);
        com->establishConnection();
        ASSERT_TRUE(TestWait::waitFor([&] { return connected.count() == 1; }));
        afterConnecting();
    }
    void TearDown() override
    {
        State::stopAll();
        State::kill();
        afterStopping();
        RobotIo::install(nullptr);
        RobotExchange::install(nullptr);
        com.reset();
    }

    virtual void registerBlocks() = 0;
    // Before the link object exists, once it exists but is not connected yet, and once connected.
    virtual void prepare() {}
    virtual void beforeConnecting() {}
    virtual void afterConnecting() {}
    virtual void afterStopping() {}

    // From here on the simulated world moves one program cycle with every exchange instead of by
    // the wall clock, so a program drives the same path however late its cycles come. Without a
    // program the link still exchanges on its own, and the world moves on with it.
    bool followProgramCycles()
    {
        const unsigned stepsPerCycle = TesView::MINMUMSTEPTIME / 10; // the simulator steps 10 ms
        return control->command("lockstep " + std::to_string(stepsPerCycle)) == "ok";
    }
    // The robot's clock in ms; -1 when the simulator does not answer.
    double robotTime()
    {
        const std::vector<double> t = sim_get("time");
        return t.size() == 1 ? t[0] : -1.0;
    }
    // Waits until the robot's clock has gone on by `ms`: in lock-step, until the program has run
    // that long by its own cycles, however long that takes on the wall clock.
    bool waitForRobotTime(double ms)
    {
        const double until = robotTime() + ms;
        return until >= ms && TestWait::waitFor([&] { return robotTime() >= until; }, wallDeadline(ms));
    }
    // The world stands still (the program runs on and its exchanges are answered) until released.
    bool holdWorld() { return control->command("pause") == "ok"; }
    bool releaseWorld() { return control->command("resume") == "ok"; }
    // Lets the world run on for `ms` of the robot's time and hold there: what the test does next
    // happens at that moment, however late the test gets to it on a busy machine.
    bool runWorldFor(double ms)
    {
        const double until = robotTime() + ms;
        return until >= ms && control->command("pause at " + std::to_string(std::llround(until))) == "ok"
            && releaseWorld() && TestWait::waitFor([&] { return robotTime() >= until; }, wallDeadline(ms));
    }
    // Waits until `cond` holds, for at most `ms` of the robot's time; whether it holds.
    template <typename Cond>
    bool waitWithinRobotTime(Cond cond, double ms)
    {
        const double until = robotTime() + ms;
        return TestWait::waitFor([&] { return cond() || robotTime() >= until; }, wallDeadline(ms)) && cond();
    }
    // A program's time may pass many times slower on the wall clock on a busy machine, the more so
    // under a sanitizer; the deadline only keeps a broken link from hanging the test.
    static std::chrono::milliseconds wallDeadline(double robotMs)
    {
        return std::chrono::milliseconds(std::llround(robotMs) * 20 + 10000);
    }
    // A program from the examples folder, or null when it cannot be read.
    static std::unique_ptr<State> loadExample(const char* name)
    {
        QFile file(QStringLiteral(TESVIEW_EXAMPLES "/") + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        const ProjectFile project = ProjectFile::fromBytes(file.readAll());
        auto state = std::make_unique<State>(0);
        if (!project.isValid() || !state->load(project.root()))
            return nullptr;
        return state;
    }
    std::vector<double> sim_get(const char* what) { return control->values(std::string("get ") + what); }

    SimProcess sim;
    std::unique_ptr<SimControl> control;
    std::unique_ptr<ComCenter> com;
};
