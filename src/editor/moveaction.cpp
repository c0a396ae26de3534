/*
 * Keeps one item's earlier position and hands it to the sheet on undo.
 */
#include "moveaction.h"

#include "sheet/statebase.h"

MoveAction::MoveAction(StateBase* state, unsigned nodeId, unsigned netId, unsigned pointId, const QPoint& pos)
    : UndoAction(state), _nodeId(nodeId), _netId(netId), _pointId(pointId), _pos(pos)
{}

bool MoveAction::undo()
{
    // With a node id set, the net and point ids are not read.
    if (_nodeId != 0)
        return _state->moveNode(_nodeId, _pos);
    return _state->moveNetPoint(_netId, _pointId, _pos);
}
