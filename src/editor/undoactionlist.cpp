/*
 * Gathers the changes of one step and plays them back. The helpers for moves and net snapshots
 * consult sets of ids before they pass a new action to append, since the oldest position or
 * snapshot already leads back to the start of the step. Undoing takes the removals out first and
 * then runs what is left.
 */
#include "undoactionlist.h"

#include "moveaction.h"
#include "netmodifiedaction.h"

#include "nodes/net.h"
#include "nodes/netpoint.h"
#include "nodes/node/node.h"

namespace {

// Point ids are told apart per net: net 1, point 2 gives 4294967298. Without the cast, shifting a
// 32-bit unsigned by 32 would be undefined.
quint64 pointKey(unsigned netId, unsigned pointId)
{
    return (quint64(netId) << 32) | pointId;
}

} // namespace

void UndoActionList::append(std::unique_ptr<UndoAction> action)
{
    // Marking here also covers a snapshot appended directly, so a later appendModifiedAction for
    // that net adds nothing.
    if (action->type() == UndoAction::NETMODIFIED)
        _modifiedNets.insert(static_cast<NetModifiedAction*>(action.get())->netId());
    _actions.push_back(std::move(action));
}

void UndoActionList::appendMoveAction(Node* node, const QPoint& oldPos)
{
    if (_movedNodes.contains(node->getId()))
        return;
    _movedNodes.insert(node->getId());
    append(std::make_unique<MoveAction>(_state, node->getId(), 0, 0, oldPos));
}

void UndoActionList::appendMoveAction(NetPoint* point, const QPoint& oldPos)
{
    const unsigned netId = point->getNet()->id();
    const quint64 key = pointKey(netId, point->id());
    if (_movedPoints.contains(key))
        return;
    _movedPoints.insert(key);
    append(std::make_unique<MoveAction>(_state, 0, netId, point->id(), oldPos));
}

void UndoActionList::appendModifiedAction(Net* net)
{
    if (_modifiedNets.contains(net->id()))
        return;
    auto action = std::make_unique<NetModifiedAction>(_state);
    // An unsaved net is not marked, so its next change tries again.
    if (!action->save(net))
        return;
    append(std::move(action));
}

bool UndoActionList::undo()
{
    undoRemovals();
    for (std::size_t i = _actions.size(); i-- > 0;) {
        if (!_actions[i]->undo()) {
            _actions.clear();
            return false;
        }
    }
    return true;
}

// Removed nodes come back before anything else: the nets and positions restored afterwards
// find them by id.
void UndoActionList::undoRemovals()
{
    std::vector<std::unique_ptr<UndoAction>> rest;
    rest.reserve(_actions.size());
    for (auto& action : _actions) {
        if (action->type() == UndoAction::REMOVE)
            action->undo();
        else
            rest.push_back(std::move(action));
    }
    _actions = std::move(rest);
}
