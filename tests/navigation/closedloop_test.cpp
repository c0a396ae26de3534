// The navigation example against the simulator: the set pose placed in the position view is where
// the robot drives.
#include "comcenter.h"
#include "mapbuilder.h"
#include "navigationblocks.h"
#include "robotblocks.h"
#include "robotio.h"
#include "simcontrol.h"
#include "simprocess.h"

#include "blocks/functionblocks.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class NavigationLoop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.running());
        control = std::make_unique<SimControl>(sim.controlPort());
        ASSERT_TRUE(control->connected());
        registerFunctionBlocks();
        registerRobotBlocks();
        registerNavigationBlocks();
        com = std::make_unique<ComCenter>();
        com->setImagePort(0); // any free port: other tests run beside this one
        RobotExchange::install(com.get());
        RobotIo::install(com->io());
        State::initStateProcessor();
        com->setHostname(QString::fromStdString(sim.address()));
        QSignalSpy connected(com.get(), &ComCenter::connected);
        com->establishConnection();
        ASSERT_TRUE(connected.wait(10000) || connected.count() == 1);
    }
    void TearDown() override
    {
        State::stopAll();
        State::kill();
        RobotIo::install(nullptr);
        RobotExchange::install(nullptr);
        com.reset();
    }
    std::unique_ptr<State> loadExample(const char* name)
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
    bool near(const std::vector<double>& pose, double x, double y, double phi)
    {
        if (pose.size() != 3)
            return false;
        const double turn = std::remainder(pose[2] - phi, 360.0);
        return std::hypot(pose[0] - x, pose[1] - y) <= 20.0 && std::abs(turn) <= 3.0;
    }

    static std::string text(const std::vector<double>& pose)
    {
        std::string t;
        for (double v : pose)
            t += std::to_string(v) + " ";
        return t;
    }

    SimProcess sim;
    std::unique_ptr<SimControl> control;
    std::unique_ptr<ComCenter> com;
};

// As if the cyan disc were dragged 500 mm away and turned: the robot gets there and stays.
TEST_F(NavigationLoop, ExampleDrivesToTheSetPoseFromThePositionView)
{
    std::unique_ptr<State> state = loadExample("navigation.tsn");
    ASSERT_NE(state, nullptr);
    MapBuilder* view = nullptr;
    for (Node* n : state->nodeList())
        view = view ? view : dynamic_cast<MapBuilder*>(n);
    ASSERT_NE(view, nullptr);
    const double x = 300, y = -400, phi = 45;
    view->model()->on_virtualRobotMoved(x, y, phi);

    state->start(nullptr);
    QElapsedTimer driving;
    driving.start();
    std::vector<double> pose;
    while (driving.elapsed() < 10000 && !near(pose, x, y, phi)) {
        QTest::qWait(50);
        pose = control->values("get pose");
    }
    EXPECT_TRUE(near(pose, x, y, phi)) << text(pose);
    QTest::qWait(1000);
    pose = control->values("get pose");
    EXPECT_TRUE(near(pose, x, y, phi)) << "it stays: " << text(pose);
    state->stop();
}

} // namespace
