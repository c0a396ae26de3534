// The navigation example against the simulator: the set pose placed in the position view is where
// the robot drives.
#include "blocktypetable.h"
#include "mapbuilder.h"
#include "support/robotlinktest.h"
#include "support/waitfor.h"

#include <cmath>
#include <memory>

using TestWait::waitFor;

namespace {

// The world follows the program's cycles, so the drive does not depend on how busy the machine is.
class NavigationLoop : public RobotLinkTest
{
protected:
    void afterConnecting() override { ASSERT_TRUE(followProgramCycles()); }
    void registerBlocks() override { registerBlockTypes(); }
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
    std::vector<double> pose;
    const bool arrived = waitWithinRobotTime(
        [&] {
            pose = control->values("get pose");
            return near(pose, x, y, phi);
        },
        10000);
    EXPECT_TRUE(arrived) << text(pose);
    ASSERT_TRUE(waitForRobotTime(1000));
    pose = control->values("get pose");
    EXPECT_TRUE(near(pose, x, y, phi)) << "it stays: " << text(pose);
    state->stop();
}

} // namespace
