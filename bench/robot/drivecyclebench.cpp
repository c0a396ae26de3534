// One program cycle of the square-driving example with its exchange over the real link to a
// simulator process: the blocks' read, step and write passes, then one exchange. Beside it the
// bare exchange, so the blocks' share shows. The whole must stay far below the 20 ms program cycle.
// Run: build/bench/bench_drivecycle --benchmark_repetitions=5

#include "blocktypetable.h"
#include "support/blockharness.h"
#include "support/simprocess.h"
#include "tesvaroncom.h"
#include "tesvaronrobotio.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

bool connectTo(TesvaronCom& com, const SimProcess& sim)
{
    com.setImagePort(0);
    com.stopAsyncCommunication();
    return sim.running() && com.connectToHost(sim.address().c_str(), false) && com.isConnected();
}

void exchangeOnly(benchmark::State& state)
{
    SimProcess sim;
    TesvaronCom com;
    if (!connectTo(com, sim)) {
        state.SkipWithError("no simulator");
        return;
    }
    for (auto _ : state) {
        if (!com.update())
            state.SkipWithError("no answer");
    }
}
BENCHMARK(exchangeOnly)->UseRealTime()->Unit(benchmark::kMicrosecond);

void squareExampleCycle(benchmark::State& state)
{
    SimProcess sim;
    TesvaronCom com;
    TesvaronRobotIo io(com);
    QFile file(QStringLiteral(TESVIEW_EXAMPLES "/square.tsn"));
    BlockHarness h(StepMode_t::FAST);
    registerBlockTypes();
    if (!file.open(QIODevice::ReadOnly) || !h.loadXml(file.readAll())) {
        state.SkipWithError("example does not load");
        return;
    }
    if (!connectTo(com, sim)) {
        state.SkipWithError("no simulator");
        return;
    }
    RobotIo::install(&io);
    h.start();
    for (auto _ : state) {
        h.state().step();
        if (!com.update())
            state.SkipWithError("no answer");
    }
    h.stop();
    RobotIo::install(nullptr);
    state.counters["blocks"] = double(h.state().nodeList().size());
}
BENCHMARK(squareExampleCycle)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Blocks own canvas items and pictures, which need an application object.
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
