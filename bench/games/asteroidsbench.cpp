// One frame of the asteroids field under load, against its 33 ms period: waves of large rocks
// breaking into fragments, a ship turning and firing with a full shield, power-ups, explosions.

#include "kasteroidsview.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_AsteroidsFrame(benchmark::State& state)
{
    const int rocksPerWave = static_cast<int>(state.range(0));
    KAsteroidsView view;
    view.resize(644, 444);
    view.newGame();
    view.setRockSpeed(1.0);
    view.addRocks(rocksPerWave);
    QObject::connect(&view, &KAsteroidsView::rocksRemoved, [&] { view.addRocks(rocksPerWave); });
    QObject::connect(&view, &KAsteroidsView::shipKilled, [&] {
        view.newShip();
        view.shoot(true);
        view.rotateLeft(true);
    });
    view.newShip();
    view.shoot(true);
    view.rotateLeft(true);
    for (auto _ : state)
        view.advanceFrame();
}

BENCHMARK(BM_AsteroidsFrame)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Sprites are pixmaps, which need an application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The flags are read before the application takes the locale from the environment, where a
    // decimal comma would refuse "0.01".
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
