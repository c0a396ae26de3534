// Poses handed from the program thread to the position map, and a map that outlives its model.
#include "mapview.h"
#include "robotview.h"
#include "robotviewcircle.h"
#include "tvmapbuilder.h"
#include "tvmapbuilderview.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

double virtualPhi(const TVMapBuilder& model)
{
    double x, y, phi;
    model.virtualRobotPose(&x, &y, &phi);
    return phi;
}

// A program thread keeps writing poses while the GUI thread builds and closes map widgets: no
// notification may reach a widget that is gone.
TEST(MapHandOver, ProgramThreadNeverReachesAClosedView)
{
    TVMapBuilder model;
    std::atomic<bool> done{false};
    std::thread program([&] {
        for (int i = 0; !done; ++i) {
            model.setRobotPose(i % 500, 0, 0);
            model.setVirtualRobotPose(0, i % 500, 0);
        }
    });
    for (int round = 0; round < 30; ++round) {
        auto view = std::make_unique<TVMapBuilderView>(nullptr, &model);
        QCoreApplication::processEvents();
        view.reset();
        QCoreApplication::processEvents();
    }
    done = true;
    program.join();
    QCoreApplication::processEvents();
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
