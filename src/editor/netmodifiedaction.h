#pragma once

#include "snapshotroot.h"
#include "undoaction.h"

class Net;

// A net is about to be changed or deleted; its "net" element is kept, and undo puts that net
// back in place of whatever net now carries its id.
class NetModifiedAction : public UndoAction
{
public:
    explicit NetModifiedAction(StateBase* state) : UndoAction(state) {}

    // Takes the net's id and writes its element; false when the net cannot write it.
    bool save(Net* net);
    bool undo() override;
    int type() const override { return NETMODIFIED; }
    unsigned netId() const { return _netId; }

private:
    Net* load(xmlNode* element) const;

    SnapshotRoot _root;
    unsigned _netId = 0;
};
