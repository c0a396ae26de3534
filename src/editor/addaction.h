#pragma once

#include "undoaction.h"

// A node (node id not 0) or a net (node id 0) was added; undone by removing it again.
class AddAction : public UndoAction
{
public:
    AddAction(StateBase* state, unsigned nodeId, unsigned netId);

    bool undo() override;
    int type() const override { return ADD; }
    unsigned nodeId() const { return _nodeId; }
    unsigned netId() const { return _netId; }

private:
    unsigned _nodeId;
    unsigned _netId;
};
