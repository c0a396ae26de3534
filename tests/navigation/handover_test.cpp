// Poses handed from the program thread to the position map, and a map that outlives its model.
#include "mapview.h"
#include "robotview.h"
#include "robotviewcircle.h"
#include "tvmapbuilder.h"
#include "tvmapbuilderview.h"

#include "support/waitfor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

double virtualPhi(const TVMapBuilder& model)
{
    double x, y, phi;
    model.virtualRobotPose(&x, &y, &phi);
    return phi;
}

QPointF robotShown(const TVMapBuilderView& view)
{
    return view.mapView()->robotFigure()->circle()->pos();
}

QPointF setPoseShown(const TVMapBuilderView& view)
{
    return view.mapView()->virtualRobotFigure()->circle()->pos();
}

// A program thread keeps writing poses while the GUI thread builds and closes map widgets. Each open
// widget shows the poses handed to it, up to the last one; no notification may reach a widget that
// is gone (the sanitizer runs report it if one does).
TEST(MapHandOver, ProgramThreadNeverReachesAClosedView)
{
    TVMapBuilder model;
    std::atomic<bool> done{false};
    std::atomic<int> written{0};
    // The program thread writes on while the GUI thread takes its steps, the closing of a view among
    // them, but never more than a few hundred poses ahead of the last step, so that events do not
    // pile up faster than the GUI thread takes them.
    std::atomic<int> guiSteps{0};
    std::atomic<int> writtenAtStep{0};
    const auto stepTaken = [&] {
        writtenAtStep = written.load();
        ++guiSteps;
        guiSteps.notify_all();
    };
    // The robot moves along the x axis and the set pose along the y axis, so that where a figure
    // stands tells which of the program's poses reached it.
    std::thread program([&] {
        for (int i = 1; !done; ++i) {
            const int seen = guiSteps;
            model.setRobotPose(i % 500, 0, 0);
            model.setVirtualRobotPose(0, i % 500, 0);
            written = i;
            if (i - writtenAtStep > 500)
                guiSteps.wait(seen);
        }
    });
    // A failed assertion below returns early: the thread still ends before it goes out of scope.
    struct Joiner
    {
        std::atomic<bool>& done;
        std::atomic<int>& guiSteps;
        std::thread& program;
        ~Joiner()
        {
            done = true;
            ++guiSteps;
            guiSteps.notify_all();
            if (program.joinable())
                program.join();
        }
    } joiner{done, guiSteps, program};
    // Takes the events as they come, until cond holds or the deadline has passed. Each step lets the
    // program thread on before the GUI thread waits for what it posts.
    const auto shownUntil = [&](const std::function<bool()>& cond) {
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.start(TestWait::deadline);
        while (!cond()) {
            if (!deadline.isActive())
                return false;
            stepTaken();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    };

    // A dialog area may close its map before it opens the next one, or after: the old one must not
    // cut the new one off.
    std::unique_ptr<TVMapBuilderView> view;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        stepTaken();
        if (round % 2 == 1)
            view.reset();
        view = std::make_unique<TVMapBuilderView>(nullptr, &model);
        const QPointF robotFrom = robotShown(*view);
        const QPointF setPoseFrom = setPoseShown(*view);
        ASSERT_TRUE(shownUntil([&] { return robotShown(*view) != robotFrom && setPoseShown(*view) != setPoseFrom; }));
        EXPECT_EQ(robotShown(*view).y(), 500.0);
        EXPECT_EQ(setPoseShown(*view).x(), 500.0);
    }
    done = true;
    stepTaken();
    program.join();
    // The robot's pose travels in its event, so the last one written is the last one shown. The set
    // pose is read when its event arrives, and the map writes the pose it shows back to the model: a
    // write of the program's that falls in between is lost, so only a pose of the program's can be
    // asked for.
    const int last = written % 500;
    EXPECT_TRUE(shownUntil([&] { return robotShown(*view) == QPointF(500 + last, 500); }))
        << "shows " << robotShown(*view).x() << " for " << 500 + last;
    const QPointF setPose = setPoseShown(*view);
    EXPECT_EQ(setPose.x(), 500.0);
    EXPECT_GE(setPose.y(), 0.0);
    EXPECT_LE(setPose.y(), 500.0);
}

// A program's blocks go before its dialog area: the view outlives its model.
TEST(MapHandOver, ViewOutlivesItsModel)
{
    auto model = std::make_unique<TVMapBuilder>();
    TVMapBuilderView view(nullptr, model.get());
    model->setVirtualRobotPose(10, 10, 0);
    model.reset();
    QCoreApplication::processEvents();
    view.mapView()->virtualRobotFigure()->moveBy(QPoint(5, 5));
    EXPECT_EQ(view.mapView()->virtualRobotFigure()->circle()->pos(), QPointF(505, 505))
        << "the pending set pose went with the model";
}

TEST(MapHandOver, NoEventIsPostedWithoutAView)
{
    TVMapBuilder model;
    int robotSignals = 0;
    QObject::connect(&model, &TVMapBuilder::robotMoved, [&] { ++robotSignals; });
    model.setRobotPose(1, 2, 3);
    EXPECT_EQ(robotSignals, 1);
    model.on_virtualRobotMoved(4, 5, 6);
    EXPECT_EQ(virtualPhi(model), 6.0);

    auto view = std::make_unique<TVMapBuilderView>(nullptr, &model);
    EXPECT_EQ(view->mapView()->robotFigure()->circle()->pos(), QPointF(501, 498)) << "placed at once";
    std::thread([&] { model.setRobotPose(100, 100, 0); }).join();
    EXPECT_EQ(view->mapView()->robotFigure()->circle()->pos(), QPointF(501, 498)) << "only through the event";
    QCoreApplication::processEvents();
    EXPECT_EQ(view->mapView()->robotFigure()->circle()->pos(), QPointF(600, 400));
}

} // namespace
