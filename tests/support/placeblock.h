#pragma once

// A block of a main type put on a program's canvas at a point, as a drop from the palette leaves it.
#include "nodes/statenode.h"
#include "sheet/state.h"

#include <QPoint>

inline StateNode* placeBlock(State* state, unsigned short mainType, QPoint at)
{
    NodeDescriptor wanted(mainType, 0, QString());
    wanted.addParentType(NodeType_t::STATENODE);
    auto* node = static_cast<StateNode*>(state->createNode(wanted));
    node->move(at);
    node->show();
    state->addNode(node);
    return node;
}
