/*
 * Builds a State program in memory: add() creates a probe block, places it and hands it to the
 * sheet, and wire() joins one block's output to another's input with a net. The constructor drops
 * whatever trace ProbeBlock held before.
 */
#pragma once

#include "nodes/net.h"
#include "support/probeblock.h"

#include <memory>

// A function-block program without a view, with probe blocks placed and wired by the test.
class StateFixture
{
public:
    StateFixture() : state(std::make_unique<State>(0))
    {
        ProbeBlock::descriptor();
        ProbeBlock::imageDescriptor();
        ProbeBlock::takeTrace();
    }

    ProbeBlock* add(const QString& tag, QPoint at, bool image = false)
    {
        const NodeDescriptor d = image ? ProbeBlock::imageDescriptor() : ProbeBlock::descriptor();
        // The cast is unchecked: createNode() must return a ProbeBlock for both descriptors.
        auto* block = static_cast<ProbeBlock*>(state->createNode(d));
        block->tag = tag;
        block->move(at);
        block->show();
        state->addNode(block);
        return block;
    }

    void wire(ProbeBlock* from, ProbeBlock* to)
    {
        Net* net = new Net(state->canvas(), state.get());
        net->setOuterPoint(from->out());
        net->setOuterPoint(to->in());
        state->addNet(net);
    }

    std::unique_ptr<State> state;
};
