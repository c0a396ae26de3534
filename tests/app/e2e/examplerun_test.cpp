// Robot examples as a newcomer first runs them: the simulator as scripts/run starts it, its
// standard scene and the robot where it stands, and TesView starting the example at once.
#include "support/simcontrol.h"
#include "support/simprocess.h"
#include "support/waitfor.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class ExampleRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The image port from the settings: 0 lets the system choose, so the run does not depend on
        // a port that anything else on the machine may hold. English, chosen there, holds whatever
        // the machine's locale.
        QFile ini(home.filePath(".tesview.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(
            "<?xml version=\"1.0\"?>\n<Settings><Language>en</Language><networking imageport=\"0\"/></Settings>\n");
    }

    void TearDown() override { stopTesView(); }

    void stopTesView()
    {
        if (tesview.state() != QProcess::NotRunning) {
            tesview.kill();
            tesview.waitForFinished();
        }
    }

    void startExample(const QString& name, const SimProcess& sim)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", home.path());
        tesview.setProcessEnvironment(env);
        tesview.setWorkingDirectory(home.path());
        tesview.start(
            QString(TESVIEW_BIN_DIR) + "/tesview",
            {"/ip:" + QString::fromStdString(sim.address()), "/autostart", QString(TESVIEW_EXAMPLES) + "/" + name});
    }

    QTemporaryDir home;
    QProcess tesview;
};

} // namespace

// The line runs along the x axis to the wall; the red disc lies 250 mm to its left at x = 700 mm
// and comes into the picture on the way. The robot's centre keeps within 40 mm of the line's (the
// line is 30 mm wide, and the robot steers at its left border) until the wall stops it: with the
// walls 2 m around the origin and a rim of 170 mm, at x = 1830 mm. From where scripts/run leaves
// it, on the line and along it, a robot that never steered would pass too; so it also starts
// 60 mm beside the line, turned 10 degrees away, and is judged once it has come back, by x = 500 mm.
// Lock-step moves the robot two steps of 10 ms per program cycle, so a late cycle on a busy
// machine does not carry it further between two looks at the line.
TEST_F(ExampleRun, LineFollowingKeepsToTheLineUpToTheWall)
{
    constexpr double nearTheWall = 1800.0;
    constexpr double tolerance = 40.0;
    struct Start
    {
        const char* pose; // empty: as the simulator starts
        double judgedFrom;
    };
    const Start starts[] = {{"", 0.0}, {"pose 0 60 10", 500.0}};
    for (const Start& start : starts) {
        SCOPED_TRACE(*start.pose ? start.pose : "as the simulator starts");
        SimProcess sim;
        ASSERT_TRUE(sim.running());
        SimControl control(sim.controlPort());
        ASSERT_EQ(control.command("lockstep 2"), "ok");
        if (*start.pose) {
            ASSERT_EQ(control.command(start.pose), "ok");
        }
        startExample("linefollow.tsn", sim);
        std::vector<double> pose;
        double furthest = 0.0;
        double furthestAt = 0.0;
        const bool ended = TestWait::waitFor(
            [&] {
                pose = control.values("get pose");
                if (pose.size() != 3)
                    return false;
                if (pose[0] >= start.judgedFrom && std::abs(pose[1]) > furthest) {
                    furthest = std::abs(pose[1]);
                    furthestAt = pose[0];
                }
                // Well off the line it will not come back: no need to wait for the wall.
                return pose[0] >= nearTheWall || furthest > 2.0 * tolerance;
            },
            TestWait::patience);
        stopTesView();
        ASSERT_TRUE(ended) << "the robot did not reach the wall; "
                           << (pose.size() == 3 ? "it stands at x = " + std::to_string(pose[0]) : "no pose");
        EXPECT_LT(furthest, tolerance) << furthest << " mm beside the line at x = " << furthestAt << " mm";
        EXPECT_GE(pose[0], nearTheWall);
    }
}
