#pragma once

#include "core/tesview.h"
#include "nodes/chart/start.h"
#include "nodes/chart/stateblock.h"
#include "nodes/chart/sync.h"
#include "nodes/net.h"
#include "sheet/statechart.h"
#include "sheet/statemanager.h"
#include "support/probeblock.h"
#include "support/waitfor.h"

#include <gtest/gtest.h>

// Real flow-control programs over real function-block programs, run by the program thread. Each
// program holds one probe block whose exit code the test sets.
class ChartFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProbeBlock::descriptor();
        State::initStateProcessor();
        chart = registry.createStateChart(nullptr);
    }
    void TearDown() override
    {
        for (StateBase* sheet : registry.stateBaseList()) {
            if (sheet->kind() == StateBase_t::STATECHART)
                closeSheet(sheet);
        }
        for (StateBase* sheet : registry.stateBaseList())
            closeSheet(sheet);
        State::kill();
    }

    void closeSheet(StateBase* sheet)
    {
        registry.removeStateBase(sheet);
        delete sheet;
    }

    // A program whose probe ends it with the given exit code (0: it runs until stopped).
    State* program(int exitCode)
    {
        State* p = registry.createState(nullptr);
        auto* probe = static_cast<ProbeBlock*>(p->createNode(ProbeBlock::descriptor()));
        probe->move(QPoint(100, 100));
        p->addNode(probe);
        probe->exitCode = exitCode;
        probes.insert(p, probe);
        return p;
    }
    ProbeBlock* probe(State* p) { return probes.value(p); }

    ChartNode* place(ChartNode* node, QPoint at)
    {
        node->move(at);
        node->show();
        chart->addNode(node);
        return node;
    }
    Start* start(QPoint at = {60, 60})
    {
        return static_cast<Start*>(place(static_cast<ChartNode*>(chart->createNode(Start::descriptor())), at));
    }
    Sync* sync(Sync::SubType kind, QPoint at)
    {
        return static_cast<Sync*>(place(static_cast<ChartNode*>(chart->createNode(Sync::descriptor() + kind)), at));
    }
    static NodeDescriptor blockDescriptor(State* p)
    {
        NodeDescriptor d = StateBlock::descriptor();
        d.addData(int(p->getId()));
        return d;
    }
    StateBlock* block(State* p, QPoint at)
    {
        return static_cast<StateBlock*>(place(static_cast<ChartNode*>(chart->createNode(blockDescriptor(p))), at));
    }

    static Slot* out(Node* n, unsigned i = 0) { return n->getSlot(SlotPosition_t::RIGHT, i); }
    static Slot* in(Node* n) { return n->getSlot(SlotPosition_t::LEFT, 0); }
    void wire(Slot* from, Slot* to)
    {
        Net* net = new Net(chart->canvas(), chart);
        net->setOuterPoint(from);
        net->setOuterPoint(to);
        chart->addNet(net);
    }

    // Runs the event loop until the program thread has finished n more cycles, counted by a
    // program of the test's own that runs beside the chart: what did not happen by then had its
    // chances. Start it only after the chart, whose start stops the programs it did not start.
    bool cyclesPass(int n)
    {
        if (!clock) {
            clock = program(0);
            clock->start(nullptr);
        }
        const int before = probe(clock)->steps;
        return TestWait::waitFor([&] { return probe(clock)->steps >= before + n; });
    }

    StateManager registry{nullptr, nullptr};
    StateChart* chart = nullptr;
    QMap<State*, ProbeBlock*> probes;
    State* clock = nullptr;
};
