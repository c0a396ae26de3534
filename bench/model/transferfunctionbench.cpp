// The transfer function block: loading its parameters and evaluating its characteristic.
// "LoadDamagedCount" reads a count of 4,000,000,000 with two stored pairs (the file's count is
// capped at what it holds); "LoadPoints" reads that many stored pairs in falling x order;
// "Cycle" is one program cycle of the block over a characteristic of that many points.

#include "blocks/transferfunction/transferfunction.h"
#include "support/blockharness.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

QMap<QString, QString> falling(int count)
{
    QMap<QString, QString> params{
        {"count", QString::number(count)}, {"xmin", "-2"}, {"xmax", "2"}, {"ymin", "-2"}, {"ymax", "2"}};
    for (int i = 0; i < count; ++i) {
        params[QStringLiteral("x%1").arg(i)] = QString::number(count - i);
        params[QStringLiteral("y%1").arg(i)] = QString::number(i % 7);
    }
    return params;
}

void LoadDamagedCount(benchmark::State& state)
{
    BlockHarness h;
    auto* tf = h.add<TransferFunction>();
    const QMap<QString, QString> params{{"count", "4000000000"}, {"x0", "-1"}, {"y0", "0"}, {"x1", "1"}, {"y1", "1"}};
    for (auto _ : state)
        tf->setParams(params);
    if (tf->numPoints() != 2)
        state.SkipWithError("the count was not capped");
}
BENCHMARK(LoadDamagedCount)->Unit(benchmark::kMicrosecond);

void LoadPoints(benchmark::State& state)
{
    BlockHarness h;
    auto* tf = h.add<TransferFunction>();
    const QMap<QString, QString> params = falling(int(state.range(0)));
    for (auto _ : state)
        tf->setParams(params);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadPoints)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void Cycle(benchmark::State& state)
{
    BlockHarness h;
    auto* tf = h.add<TransferFunction>();
    tf->setParams(falling(int(state.range(0))));
    BlockHarness::setInput(tf, 0, float(state.range(0)) / 2);
    h.start();
    for (auto _ : state)
        h.state().step();
}
BENCHMARK(Cycle)->Arg(2)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The flags are read before the application takes the locale from the environment, where a
    // decimal comma would refuse "0.01".
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
