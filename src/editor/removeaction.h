#pragma once

#include "snapshotroot.h"
#include "undoaction.h"

class Node;

// A node is about to be deleted; its project-file element is kept and loaded again on undo,
// with its id, name, position, parameters and slot counts.
class RemoveAction : public UndoAction
{
public:
    explicit RemoveAction(StateBase* state) : UndoAction(state) {}

    // Writes the node's element; false when the node cannot write it.
    bool save(Node* node);
    bool undo() override;
    int type() const override { return REMOVE; }

private:
    Node* load(xmlNode* element) const;

    SnapshotRoot _root;
};
