// The scope's cost: the program thread's time per cycle of a sheet of three generators feeding a
// scope, with the scope's dialog closed and open, and the GUI thread's time for one redraw of a
// full plot. The cycle runs every 20 ms and the dialog redraws every fourth cycle, so a redraw
// has 80 ms; 25 frames per second need 40 ms.

#include "blocks/scope/plotter.h"
#include "blocks/scope/scope.h"
#include "blocks/scope/scopedialog.h"
#include "blocks/siggen.h"
#include "editorsetup.h"
#include "nodes/net.h"
#include "sheet/state.h"
#include "support/blockharness.h"

#include <QApplication>
#include <QShowEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The program's clock, 20 ms further at every cycle however fast the cycles run, so the scope
// stores a sample in every cycle as in a running program.
int64_t programMicroseconds = 0;
int64_t programClock()
{
    return programMicroseconds;
}

StateNode* addBlock(State& sheet, unsigned short mainType, unsigned short subType, QPoint at)
{
    NodeDescriptor wanted(mainType, subType, QString());
    wanted.addParentType(NodeType_t::STATENODE);
    auto* node = static_cast<StateNode*>(sheet.createNode(wanted));
    node->move(at);
    node->show();
    sheet.addNode(node);
    return node;
}

void wire(State& sheet, Node* from, Node* to, unsigned input)
{
    auto* net = new Net(sheet.canvas(), &sheet);
    net->setOuterPoint(from->getSlot(SlotPosition_t::RIGHT, 0));
    net->setOuterPoint(to->getSlot(SlotPosition_t::LEFT, input));
    sheet.addNet(net);
}

// Three generators (square, ramp, sine) on the scope's three channels, sampled every cycle.
struct ScopeSheet
{
    ScopeSheet()
    {
        registerBlockTypes();
        installEditor();
        sheet = std::make_unique<State>(1);
        sheet->createView(&host);
        scope = static_cast<Scope*>(addBlock(*sheet, 2, 0, {400, 200}));
        scope->setClock(programClock);
        for (unsigned short wave = 0; wave < 3; ++wave) {
            auto* generator = static_cast<Siggen*>(addBlock(*sheet, 1, wave, {60, 100 + 150 * wave}));
            generator->setClock(programClock);
            generator->setFreqIndex(3);
            wire(*sheet, generator, scope, wave);
        }
        sheet->reset();
        for (Node* n : sheet->nodeList())
            n->start();
    }
    void step()
    {
        programMicroseconds += 20000;
        sheet->step();
    }
    void openDialog()
    {
        scope->showDialog(sheet->getDialogView(), false);
        auto* dialog = static_cast<ScopeDialog*>(scope->dialog());
        QShowEvent shown;
        QCoreApplication::sendEvent(dialog, &shown);
        dialog->resize(640, 420);
    }

    QWidget host;
    std::unique_ptr<State> sheet;
    Scope* scope = nullptr;
};

void BM_ScopeCycle(benchmark::State& state)
{
    ScopeSheet s;
    const bool dialogOpen = state.range(0) != 0;
    if (dialogOpen)
        s.openDialog();
    unsigned cycles = 0;
    for (auto _ : state) {
        s.step();
        // The GUI thread's redraws are measured apart; here they only keep the queue short.
        if (dialogOpen && ++cycles % 4 == 0) {
            state.PauseTiming();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    state.SetLabel(dialogOpen ? "dialog open" : "dialog closed");
}

void BM_ScopeRedraw(benchmark::State& state)
{
    ScopeSheet s;
    for (int i = 0; i < 400; ++i)
        s.step();
    Plotter plotter(nullptr, s.scope);
    plotter.resize(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        plotter.refreshPixmap();
    if (plotter.curve(2).size() < 100)
        state.SkipWithError("the plot drew no full curve");
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ScopeCycle)->ArgName("dialog")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScopeRedraw)
    ->ArgNames({"width", "height"})
    ->Args({300, 200})
    ->Args({1000, 700})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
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
