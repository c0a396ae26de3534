// Loading and saving a large function-block program: 2,000 blocks and 3,000 nets.
// Reported: "save" builds the document and writes it through the atomic writer; "load" parses the
// file and rebuilds the program. The file is left in the temporary folder ($TMPDIR, else /tmp) as
// tesview-bench-large.tsn so that other tools (xmllint --noout) can be timed on the same bytes.

#include "blocks/basicmath2.h"
#include "core/atomicfile.h"
#include "sheet/projectfile.h"
#include "support/blockharness.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int BLOCKS = 2000;

QString largeFile()
{
    return QDir::temp().filePath(QStringLiteral("tesview-bench-large.tsn"));
}

// Block i feeds input 0 of block i + 1 (1,999 nets) and input 1 of block i + 2 for the first
// 1,001 of them: 3,000 nets in all.
BlockHarness& largeProgram()
{
    static BlockHarness* h = [] {
        auto* harness = new BlockHarness;
        harness->state().resizeCanvas(QSize(4000, 2000));
        std::vector<Node*> blocks;
        for (int i = 0; i < BLOCKS; ++i)
            blocks.push_back(harness->addAt<BasicMath2>(0, QPoint(30 + 60 * (i % 60), 30 + 48 * (i / 60))));
        for (int i = 0; i + 1 < BLOCKS; ++i)
            harness->wire(blocks[i], blocks[i + 1], 0);
        for (int i = 0; i < 1001; ++i)
            harness->wire(blocks[i], blocks[i + 2], 1);
        return harness;
    }();
    return *h;
}

void Save(benchmark::State& state)
{
    State& program = largeProgram().state();
    for (auto _ : state) {
        const QByteArray bytes = program.toXml();
        benchmark::DoNotOptimize(writeFileAtomically(largeFile(), bytes));
    }
    state.counters["nets"] = double(program.nets().size());
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond);

void Load(benchmark::State& state)
{
    writeFileAtomically(largeFile(), largeProgram().state().toXml());
    for (auto _ : state) {
        ProjectFile file{largeFile()};
        State loaded(1);
        if (!file.isValid() || !loaded.load(file.root())) {
            state.SkipWithError("the program did not load");
            break;
        }
        benchmark::DoNotOptimize(loaded.nodeList().size());
    }
}
BENCHMARK(Load)->Unit(benchmark::kMillisecond);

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
