#pragma once

#include "undoaction.h"

#include <QPoint>

// A node (node id not 0) or a net point (net id and point id) left this position; undone by
// moving it back there. The position is absolute: moves snap and are pushed off the borders, so
// an offset would not bring the item back.
class MoveAction : public UndoAction
{
public:
    MoveAction(StateBase* state, unsigned nodeId, unsigned netId, unsigned pointId, const QPoint& pos);

    bool undo() override;
    int type() const override { return MOVE; }
    unsigned nodeId() const { return _nodeId; }
    unsigned netId() const { return _netId; }
    unsigned pointId() const { return _pointId; }
    QPoint pos() const { return _pos; }

private:
    unsigned _nodeId;
    unsigned _netId;
    unsigned _pointId;
    QPoint _pos;
};
