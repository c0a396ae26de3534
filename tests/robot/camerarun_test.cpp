// A camera program against the simulator: frames of the requested size reach the camera block's
// viewer, and the picture follows the robot.
#include "blocktypetable.h"
#include "camera.h"
#include "cameracenter.h"
#include "comcenter.h"
#include "core/tesview.h"
#include "floorscene.h"
#include "kivimage.h"
#include "kivimagecache.h"
#include "linedetector.h"
#include "robotio.h"
#include "segextractor.h"
#include "support/cameralinktest.h"
#include "support/waitfor.h"
#include "viewerwindow.h"

#include "nodes/slots/valueslot.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using TestWait::waitFor;

namespace {

class CameraRun : public CameraLinkTest
{
protected:
    void releasePrograms() override { program.reset(); }
    bool loadProgram(const char* name = "camera.tsn")
    {
        program = loadExample(name);
        return program != nullptr;
    }
    // The shown image's pixel at the centre of the picture, a little above the bottom row.
    QColor centrePixel(const KIVImage* image) const
    {
        const std::size_t at = std::size_t(image->height() - 40) * image->width() + image->width() / 2;
        const unsigned char* p = image->data() + at * 3;
        return QColor(p[0], p[1], p[2]);
    }

    template <typename Block>
    Block* block() const
    {
        for (Node* n : program->nodeList()) {
            if (auto* b = dynamic_cast<Block*>(n))
                return b;
        }
        return nullptr;
    }
    static float output(const Node* node, unsigned index)
    {
        return node->getSlot(SlotPosition_t::RIGHT, index)->toValueSlot()->getFloat();
    }
    std::vector<double> pose() { return control->values("get pose"); }

    std::unique_ptr<State> program;
};

TEST_F(CameraRun, TheViewerShowsTheSimulatedFloor)
{
    ViewerWindow* window = nullptr;
    Camera::setDialogFactory([&window](DialogHost*, StateNode* block) { return window = new ViewerWindow(block); });
    ASSERT_TRUE(loadProgram());
    EXPECT_EQ(camera.parameters().imageSize, 1);
    auto* block = static_cast<Camera*>(program->nodeList().first());
    block->showDialog(nullptr, false);
    ASSERT_NE(window, nullptr);
    // Hidden, the window takes images without painting them: the toolkit paints scaled pictures
    // on threads of its own, which the thread sanitizer cannot follow.
    window->hide();
    control->command("pose 0 0 0");
    program->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return window->viewer->hasImage(); }));
    const KIVImage* shown = window->viewer->image();
    EXPECT_EQ(shown->width(), 640);
    EXPECT_EQ(shown->height(), 480);
    EXPECT_EQ(shown->colorFormat(), ColorFormat_t::RGB);
    // On the line the centre is dark; 300 mm beside it the floor is light.
    ASSERT_TRUE(waitFor([&] { return centrePixel(window->viewer->image()).lightness() < 60; }));
    control->command("pose 0 300 0");
    EXPECT_TRUE(waitFor([&] { return centrePixel(window->viewer->image()).lightness() > 140; }));
    program->stop();
    ASSERT_TRUE(waitFor([&] { return camera.numRegisterdColorFormats() == 0; }));
    delete window;
}

// The red disc lies 700 mm ahead and 250 mm to the left: the extractor sees it left of the
// picture's centre and the robot turns toward it. The world holds still until the first sighting
// is read: on a busy machine the test may look late, when the robot has already turned.
TEST_F(CameraRun, RedDiscExampleTurnsTowardTheDisc)
{
    ASSERT_TRUE(loadProgram("reddisc.tsn"));
    auto* extractor = block<SegExtractor>();
    ASSERT_NE(extractor, nullptr);
    ASSERT_EQ(control->command("pose 0 0 0"), "ok");
    ASSERT_EQ(control->command("pause"), "ok");
    program->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return output(extractor, 3) == 1.0f; }));
    EXPECT_GT(output(extractor, 0), 50.0f) << "the disc is left of the centre";
    ASSERT_EQ(control->command("resume"), "ok");
    ASSERT_TRUE(waitFor([&] { return pose().size() == 3 && pose()[2] > 15.0; }));
    // Facing the disc, the robot drives on toward it, which stays near the picture's centre.
    ASSERT_TRUE(waitFor([&] { return std::abs(output(extractor, 0)) < 20.0f && output(extractor, 3) == 1.0f; }));
    program->stop();
}

// The line runs along the x axis; the robot starts 100 mm beside it, turned 10 degrees away,
// and drives 1.5 m along it. Tolerance: 40 mm from the line at the end.
TEST_F(CameraRun, LineExampleKeepsTheRobotOnTheLine)
{
    ASSERT_TRUE(loadProgram("linefollow.tsn"));
    auto* detector = block<LineDetector>();
    ASSERT_NE(detector, nullptr);
    control->command("pose -1500 100 10");
    program->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return output(detector, 1) == 1.0f; }));
    ASSERT_TRUE(waitFor([&] { return pose().size() == 3 && pose()[0] > 0.0; }, std::chrono::seconds(20)));
    const std::vector<double> end = pose();
    program->stop();
    EXPECT_NEAR(end[1], 0.0, 40.0);
    EXPECT_NEAR(end[2], 0.0, 10.0);
}

// A lap of the closed track, counter-clockwise from the middle of its lower straight, with the
// example as it is. The robot steers toward the line's left edge some 250 mm ahead, so on a bend
// of 300 mm radius it settles on a smaller circle: about 55 mm inside the centre line from the
// look-ahead and 15 mm from following the edge (about 75 mm measured). Tolerance: the robot's
// centre stays within 100 mm of the line's centre all the way round, which leaves room for a
// late frame on a loaded machine and keeps the line under the robot (radius 170 mm) everywhere.
// Back at the start it has not quite settled on the short straight: within 60 mm of the start,
// heading along the straight within 15 degrees. The pose where the lap closes lies between two
// samples of the pose; on a busy machine they come far apart, so it is taken on the line between.
TEST_F(CameraRun, LineExampleDrivesALapOfTheTrack)
{
    const tessim::Track track = *tessim::FloorScene::testTrack().track();
    const double startX = track.centreX;
    const double startY = track.centreY - track.halfY - track.radius;
    ASSERT_EQ(control->command("scene track"), "ok");
    // The simulator reads a decimal point, whatever the locale: std::to_string would write a comma in German.
    ASSERT_EQ(control->command(QString::asprintf("pose %f %f 0", startX, startY).toStdString()), "ok");
    ASSERT_TRUE(loadProgram("linefollow.tsn"));
    auto* detector = block<LineDetector>();
    ASSERT_NE(detector, nullptr);
    program->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return output(detector, 1) == 1.0f; }));

    // The angle the robot has gone round the track's centre, and its largest distance from the line.
    const double lap = 2.0 * std::numbers::pi;
    double turned = 0.0;
    double previous = -std::numbers::pi / 2.0;
    double worst = 0.0;
    std::vector<double> before{startX, startY, 0.0};
    std::vector<double> at;
    double turnedBefore = 0.0;
    const bool lapped = waitFor(
        [&] {
            at = pose();
            if (at.size() != 3)
                return false;
            worst = std::max(worst, track.distance(at[0], at[1]));
            const double angle = std::atan2(at[1] - track.centreY, at[0] - track.centreX);
            turned += std::remainder(angle - previous, lap);
            previous = angle;
            if (turned >= lap)
                return true;
            before = at;
            turnedBefore = turned;
            return false;
        },
        std::chrono::seconds(40));
    program->stop();
    ASSERT_TRUE(lapped) << "turned " << turned * 180.0 / std::numbers::pi << " degrees round the track";
    EXPECT_LT(worst, 100.0);
    const double f = (lap - turnedBefore) / (turned - turnedBefore);
    const double backX = before[0] + f * (at[0] - before[0]);
    const double backY = before[1] + f * (at[1] - before[1]);
    const double backHeading = before[2] + f * std::remainder(at[2] - before[2], 360.0);
    EXPECT_LT(std::hypot(backX - startX, backY - startY), 60.0);
    EXPECT_NEAR(std::remainder(backHeading, 360.0), 0.0, 15.0);
}

} // namespace
