// One program cycle over sheets of arithmetic blocks wired in chains, in both step modes.
// Reported per block: "per_block" is the time of one block's read, step and write in one cycle.

#include "blocks/basicmath.h"
#include "blocks/basicmath2.h"
#include "support/blockharness.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <typeinfo>

namespace {

constexpr int CHAINLENGTH = 10;

// Building 10,000 blocks takes seconds; the runs of one benchmark share the sheet. Its blocks own
// canvas items, so main removes it while the application object still stands.
std::unique_ptr<BlockHarness> sheet;
QString built;

// Chains of blocks that each combine what the block before passes on with the operand. Block k of
// every chain stands in column k, so the fast mode carries a value down a chain in one cycle.
template <typename Block>
void buildChains(BlockHarness& h, int blocks, unsigned short subType, float start, float operand)
{
    for (int chain = 0; chain < blocks / CHAINLENGTH; ++chain) {
        Node* previous = nullptr;
        for (int k = 0; k < CHAINLENGTH; ++k) {
            Node* block = h.addAt<Block>(subType, QPoint(40 + 80 * k, 40 + (chain * 6) % 900));
            BlockHarness::setInput(block, 1, operand);
            if (previous)
                h.wire(previous, block, 0);
            else
                BlockHarness::setInput(block, 0, start);
            previous = block;
        }
    }
}

template <typename Block>
void cycle(benchmark::State& state, unsigned short subType, float start, float operand, float expectedChainEnd)
{
    const int blocks = int(state.range(0));
    const auto mode = StepMode_t::stepmode_t(state.range(1));
    const QString key = QStringLiteral("%1 %2 %3 %4").arg(typeid(Block).name()).arg(subType).arg(blocks).arg(mode);
    if (!sheet || built != key) {
        sheet.reset();
        sheet = std::make_unique<BlockHarness>(mode);
        buildChains<Block>(*sheet, blocks, subType, start, operand);
        sheet->start();
        built = key;
    }
    BlockHarness& h = *sheet;
    for (auto _ : state)
        h.state().step();

    // Enough cycles have run for the stable mode to have carried the values down every chain.
    const Node* chainEnd = h.state().partList().last();
    if (state.iterations() >= CHAINLENGTH && BlockHarness::output(chainEnd) != expectedChainEnd)
        state.SkipWithError("the chains computed a wrong value");
    state.counters["per_block"] =
        benchmark::Counter(double(blocks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(mode == StepMode_t::STABLE ? "stable" : "fast");
}

void BM_CycleAddition(benchmark::State& state)
{
    cycle<BasicMath2>(state, BasicMath2::ADDITION, 0, 1, float(CHAINLENGTH));
}

void BM_CycleDivision(benchmark::State& state)
{
    cycle<BasicMath>(state, BasicMath::DIVISION, 1024, 2, 1);
}

void sizesAndModes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"blocks", "mode"});
    for (int blocks : {1000, 10000}) {
        for (int mode : {StepMode_t::STABLE, StepMode_t::FAST})
            b->Args({blocks, mode});
    }
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_CycleAddition)->Apply(sizesAndModes);
BENCHMARK(BM_CycleDivision)->Apply(sizesAndModes);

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
    sheet.reset();
    benchmark::Shutdown();
    return 0;
}
