// The position map: its model, the transforms and the figures under the mouse.
#include "mapview.h"
#include "robotview.h"
#include "robotviewcircle.h"
#include "robotviewheading.h"
#include "ruler.h"
#include "tvmapbuilder.h"
#include "tvmapbuilderview.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the position map at three levels: the transforms between world and canvas, the model's
// load and save, and the shown widget under mouse events. The fixture holds one model and one view
// on it. A test writes a pose to the model, runs processEvents so that the map takes it over, and
// then reads the figures or the pose that came back. A drag goes the other way: mouse events on
// the viewport move a figure, and the figure changes the model's set pose.
struct Pose
{
    double x, y, phi;
};

Pose virtualPose(const TVMapBuilder& model)
{
    Pose p{};
    model.virtualRobotPose(&p.x, &p.y, &p.phi);
    return p;
}

Pose robotPose(const TVMapBuilder& model)
{
    Pose p{};
    model.robotPose(&p.x, &p.y, &p.phi);
    return p;
}

TEST(MapTransforms, WorldAndCanvas)
{
    // Canvas x is world x + 500 and canvas y is 500 - world y, so (120, -40) lands on (620, 540).
    // Each pair is checked in both directions.
    const std::pair<QPoint, QPoint> cases[] = {
        {{0, 0}, {500, 500}}, {{-500, 500}, {0, 0}}, {{500, -500}, {1000, 1000}}, {{120, -40}, {620, 540}}};
    for (const auto& [world, canvas] : cases) {
        EXPECT_EQ(MapView::worldToCanvas(world), canvas);
        EXPECT_EQ(MapView::canvasToWorld(canvas), world);
    }
}

TEST(MapTransforms, SetPoseHeadingIsReportedWithinOneTurn)
{
    // Both ends of the turn occur as results: 360 and 720 give 360, while 0 and -360 give 0.
    // Otherwise whole turns are taken off or added: 725 - 720 = 5 and -10 + 360 = 350.
    const std::pair<double, double> cases[] = {{-10, 350}, {725, 5},       {360, 360},    {720, 360},  {-360, 0},
                                               {0, 0},     {359.5, 359.5}, {3600.5, 0.5}, {1e300, 360}};
    for (const auto& [in, out] : cases)
        EXPECT_DOUBLE_EQ(MapView::normalisedHeading(in), out) << in;
}

TEST(MapModel, LoadTakesPresentKeysAndSaveWritesAllSix)
{
    TVMapBuilder model;
    model.setRobotPose(1, 2, 3);
    // robotY is missing from these keys, so it must keep the 2 set above.
    model.load({{"TVMapBuilder_robotX", "12.5"},
                {"TVMapBuilder_virtualRobotPhi", "nonsense"},
                {"TVMapBuilder_virtualRobotY", "-7"}});
    const Pose robot = robotPose(model);
    EXPECT_EQ(robot.x, 12.5);
    EXPECT_EQ(robot.y, 2.0);
    EXPECT_EQ(virtualPose(model).y, -7.0);
    EXPECT_EQ(virtualPose(model).phi, 0.0);
    model.setVirtualRobotPose(1234567.0, 0.1, 0);
    const QMap<QString, QString> saved = model.save();
    EXPECT_EQ(saved.size(), 6);
    // Six significant digits are saved, so 1234567 loses its last digit on the way through a file.
    EXPECT_EQ(saved.value("TVMapBuilder_virtualRobotX"), "1.23457e+06");
    EXPECT_EQ(saved.value("TVMapBuilder_robotPhi"), "3");
}

class MapViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = std::make_unique<TVMapBuilderView>(nullptr, &model);
        view->resize(1100, 1100);
        view->show();
        QCoreApplication::processEvents();
    }
    MapView* map() const { return view->mapView(); }
    QPoint screen(QPointF canvas) const { return map()->mapFromScene(canvas); }
    // sendEvent delivers at once, so a test can check the effect without running the event loop.
    // The canvas point goes through the map's current scroll position and zoom.
    void mouse(QEvent::Type type, QPointF canvas, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF at = screen(canvas);
        QMouseEvent e(type, at, map()->viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(map()->viewport(), &e);
    }
    // The first move, with no button held, lets the map find the item under the pointer before the
    // press. The release names the left button but no longer lists it among the held ones, as Qt
    // does.
    void drag(QPointF from, QPointF to)
    {
        mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // Declared before the view, so that it is destroyed after the view that points to it.
    TVMapBuilder model;
    std::unique_ptr<TVMapBuilderView> view;
};

TEST_F(MapViewTest, PosesArePlacedTruncatedAndTheSetPoseComesBackWhole)
{
    model.setRobotPose(120.9, -40.7, 30);
    QCoreApplication::processEvents();
    // Fractions are cut toward zero, not rounded: 120.9 becomes 120 and -40.7 becomes -40, which
    // gives 620 and 540 on the canvas.
    EXPECT_EQ(map()->robotFigure()->circle()->pos(), QPointF(620, 540));
    EXPECT_EQ(map()->robotFigure()->headingLine()->heading(), 30.0);
    model.setVirtualRobotPose(-20.5, 10.9, -10);
    QCoreApplication::processEvents();
    EXPECT_EQ(map()->virtualRobotFigure()->circle()->pos(), QPointF(480, 490));
    // The map writes the pose it shows back to the model, so the set pose loses its fractions and
    // its heading of -10 becomes 350.
    const Pose back = virtualPose(model);
    EXPECT_EQ(back.x, -20.0);
    EXPECT_EQ(back.y, 10.0);
    EXPECT_EQ(back.phi, 350.0);
}

// The line runs from 15 to 35 units out, counter-clockwise on the screen.
TEST_F(MapViewTest, HeadingLinePointsCounterClockwise)
{
    RobotViewHeading* line = map()->virtualRobotFigure()->headingLine();
    // Canvas y grows downward, so a heading of 90 runs toward smaller y, from 500 - 15 = 485 to
    // 500 - 35 = 465.
    const std::pair<double, QLineF> cases[] = {{0, QLineF(515, 500, 535, 500)}, {90, QLineF(500, 485, 500, 465)}};
    for (const auto& [phi, expected] : cases) {
        model.setVirtualRobotPose(0, 0, phi);
        QCoreApplication::processEvents();
        EXPECT_EQ(line->line(), expected) << phi;
    }
}

TEST_F(MapViewTest, DraggingTheSetPoseMovesAndTurnsIt)
{
    model.setVirtualRobotPose(0, 0, 0);
    QCoreApplication::processEvents();
    drag({500, 500}, {510, 505});
    Pose p = virtualPose(model);
    // The grab at the centre moves the figure by (10, 5) on the canvas, which is 10 and -5 in the
    // world, and leaves the heading alone.
    EXPECT_EQ(p.x, 10.0);
    EXPECT_EQ(p.y, -5.0);
    EXPECT_EQ(p.phi, 0.0);
    // Its heading line now starts 15 units right of the new centre (510, 505).
    drag({530, 505}, {530, 475});
    p = virtualPose(model);
    // 30 pixels upward give 30 degrees. The heading is not the direction to the pointer, which
    // would be about 56 degrees.
    EXPECT_EQ(p.phi, 30.0);
    EXPECT_EQ(p.x, 10.0);
}

TEST_F(MapViewTest, RobotFigureBecomesHoverItemButNeverMoves)
{
    model.setRobotPose(-200, 0, 0);
    // Puts the set pose at canvas (700, 500), clear of the robot at (300, 500), so that only the
    // robot's circle lies under the pointer.
    model.setVirtualRobotPose(200, 0, 0);
    QCoreApplication::processEvents();
    mouse(QEvent::MouseMove, {300, 500}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(map()->hoverItem(), static_cast<MapViewItem*>(map()->robotFigure()->circle()));
    drag({300, 500}, {350, 450});
    EXPECT_EQ(map()->robotFigure()->circle()->pos(), QPointF(300, 500));
    EXPECT_EQ(virtualPose(model).x, 200.0);
}

TEST_F(MapViewTest, ZoomKeepsTheCentreAndRulersFollow)
{
    const QPointF centre = map()->mapToScene(map()->viewport()->rect().center());
    // The view takes the zoom in percent, while the map and the rulers report it as a factor.
    view->setZoom(200);
    EXPECT_EQ(map()->zoom(), 2.0);
    EXPECT_EQ(view->horizontalRuler()->zoom(), 2.0);
    const QPointF after = map()->mapToScene(map()->viewport()->rect().center());
    EXPECT_NEAR(after.x(), centre.x(), 1.0);
    EXPECT_NEAR(after.y(), centre.y(), 1.0);
    view->setContentsPos(100, 300);
    QCoreApplication::processEvents();
    // The rulers start at the bottom left corner of the viewport, turned into world coordinates.
    const QPointF corner = map()->mapToScene(QPoint(0, map()->viewport()->height()));
    EXPECT_NEAR(view->horizontalRuler()->start(), corner.x() - 500, 1e-9);
    EXPECT_NEAR(view->verticalRuler()->start(), 500 - corner.y(), 1e-9);
    view->setZoom(0);
    EXPECT_EQ(map()->zoom(), 2.0) << "a scale of 0 cannot be shown";
}

} // namespace
