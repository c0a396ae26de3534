#pragma once

#include "undoaction.h"

#include <QPoint>
#include <QSet>

#include <memory>
#include <vector>

class Net;
class NetPoint;
class Node;

// One undo step: the actions recorded while it was open, reversed together by one Undo or Redo.
// A step keeps at most one move per node and per net point and one snapshot per net, each taken
// at the item's first change, so a long drag costs one action per moved item.
class UndoActionList
{
public:
    explicit UndoActionList(StateBase* state) : _state(state) {}

    void append(std::unique_ptr<UndoAction> action);
    void appendMoveAction(Node* node, const QPoint& oldPos);
    void appendMoveAction(NetPoint* point, const QPoint& oldPos);
    void appendModifiedAction(Net* net);
    // Reverses the step: removed nodes come back first, then every other action from the last to
    // the first. False when an action failed; the step is then empty.
    bool undo();
    bool isEmpty() const { return _actions.empty(); }
    std::size_t size() const { return _actions.size(); }
    const UndoAction* at(std::size_t i) const { return _actions.at(i).get(); }

private:
    void undoRemovals();

    std::vector<std::unique_ptr<UndoAction>> _actions;
    StateBase* _state;
    // What the step already holds, so that repeated changes of one item are found at once.
    QSet<unsigned> _movedNodes;
    QSet<quint64> _movedPoints;
    QSet<unsigned> _modifiedNets;
};
