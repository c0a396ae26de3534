// The editor on a large function-block program: 2,000 blocks and 3,000 nets, everything selected.
// Reported: "DragStep" is one mouse move that drags the whole selection by one grid step;
// "KeyboardMove" one arrow-key move of the selection; "DeleteAll" deletes everything as one
// undo step and "UndoDeleteAll" brings it all back.

#include "editorsetup.h"
#include "stateview.h"

#include "blocks/basicmath2.h"
#include "blocktypetable.h"
#include "core/tesview.h"
#include "nodes/net.h"
#include "nodes/node/nodepixmap.h"
#include "nodes/slots/slot.h"
#include "nodes/statenode.h"
#include "sheet/state.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int BLOCKS = 2000;

Node* addBlock(State& state, QPoint at)
{
    NodeDescriptor wanted = BasicMath2::descriptor();
    auto* node = state.createNode(wanted);
    node->move(at);
    node->show();
    state.addNode(node);
    return node;
}

void wire(State& state, Node* from, Node* to, unsigned input, bool corner)
{
    auto* net = new Net(state.canvas(), &state);
    Slot* out = from->getSlot(SlotPosition_t::RIGHT, 0);
    net->setOuterPoint(out);
    if (corner)
        net->add(out->getPoint() + QPoint(12, 12));
    net->setOuterPoint(to->getSlot(SlotPosition_t::LEFT, input));
    state.addNet(net);
}

// Block i feeds input 0 of block i + 1 (1,999 nets) and, through a corner, input 1 of block i + 2
// for the first 1,001 of them: 3,000 nets in all.
struct LargeSheet
{
    LargeSheet()
    {
        state = std::make_unique<State>(1);
        state->resizeCanvas(QSize(4000, 2000));
        host.resize(1200, 900);
        state->createView(&host)->resize(1200, 900);
        host.show();
        view = static_cast<StateView*>(state->getStateView());
        std::vector<Node*> blocks;
        for (int i = 0; i < BLOCKS; ++i)
            blocks.push_back(addBlock(*state, QPoint(30 + 60 * (i % 60), 30 + 48 * (i / 60))));
        for (int i = 0; i + 1 < BLOCKS; ++i)
            wire(*state, blocks[i], blocks[i + 1], 0, false);
        for (int i = 0; i < 1001; ++i)
            wire(*state, blocks[i], blocks[i + 2], 1, true);
        state->setCreated();
        state->selectAll();
        // As the user has it: shown, with the new items polished and painted. Until the event loop
        // has run, the scene walks a list of all unpolished items for every item it removes.
        QCoreApplication::processEvents();
    }
    QPoint screen(QPoint p) const { return view->mapFromScene(QPointF(p)); }

    QWidget host;
    std::unique_ptr<State> state;
    StateView* view = nullptr;
};

void DragStep(benchmark::State& bench)
{
    LargeSheet sheet;
    Node* grabbed = sheet.state->nodeList().at(BLOCKS / 2);
    const QPoint start = grabbed->pos();
    sheet.view->centerOn(QPointF(start));
    QTest::mousePress(sheet.view->viewport(), Qt::LeftButton, {}, sheet.screen(start));
    QTest::mouseMove(sheet.view->viewport(), sheet.screen(start + QPoint(18, 0)));
    int step = 0;
    for (auto _ : bench) {
        const QPoint p = grabbed->pos() + QPoint(step++ % 2 ? -6 : 6, 0);
        QTest::mouseMove(sheet.view->viewport(), sheet.screen(p));
    }
    QTest::mouseRelease(sheet.view->viewport(), Qt::LeftButton, {}, sheet.screen(grabbed->pos()));
    bench.counters["selected"] = sheet.view->numItemsSelected();
}
BENCHMARK(DragStep)->Unit(benchmark::kMillisecond);

void KeyboardMove(benchmark::State& bench)
{
    LargeSheet sheet;
    int step = 0;
    for (auto _ : bench)
        sheet.view->moveSelectedItems(step++ % 2 ? 2 : 3, Qt::NoModifier);
}
BENCHMARK(KeyboardMove)->Unit(benchmark::kMillisecond);

void DeleteAll(benchmark::State& bench)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        auto sheet = std::make_unique<LargeSheet>();
        bench.ResumeTiming();
        sheet->view->removeSelectedItems();
        bench.PauseTiming();
        if (!sheet->state->nodeList().isEmpty())
            bench.SkipWithError("blocks left");
        sheet.reset();
        bench.ResumeTiming();
    }
}
BENCHMARK(DeleteAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void UndoDeleteAll(benchmark::State& bench)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        auto sheet = std::make_unique<LargeSheet>();
        sheet->view->removeSelectedItems();
        bench.ResumeTiming();
        sheet->state->undo();
        bench.PauseTiming();
        if (sheet->state->nodeList().size() != BLOCKS || sheet->state->nets().size() != 3000)
            bench.SkipWithError("not everything came back");
        sheet.reset();
        bench.ResumeTiming();
    }
}
BENCHMARK(UndoDeleteAll)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The flags are read before the application takes the locale from the environment, where a
    // decimal comma would refuse "0.01".
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    registerBlockTypes();
    installEditor();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
