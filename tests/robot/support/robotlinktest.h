#pragma once

#include "comcenter.h"
#include "robotio.h"
#include "simcontrol.h"
#include "simprocess.h"

#include "core/robotexchange.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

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
        ASSERT_TRUE(waitFor([&] { return connected.count() == 1; }));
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
    // Before the link object exists, and once it exists but is not connected yet.
    virtual void prepare() {}
    virtual void beforeConnecting() {}
    virtual void afterStopping() {}

    template <typename Cond>
    static bool waitFor(Cond cond, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!cond() && t.elapsed() < ms)
            QTest::qWait(10);
        return cond();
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
