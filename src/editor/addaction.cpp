/*
 * Reverses an addition by removing the node, or the net when the node id is 0.
 */
#include "addaction.h"

#include "sheet/statebase.h"

AddAction::AddAction(StateBase* state, unsigned nodeId, unsigned netId)
    : UndoAction(state), _nodeId(nodeId), _netId(netId)
{}

bool AddAction::undo()
{
    if (_nodeId != 0)
        return _state->removeNode(_nodeId);
    return _state->removeNet(_netId);
}
