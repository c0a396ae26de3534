#pragma once

class StateBase;

// One recorded change of a sheet, reversible on its own. Actions name items by id and keep
// snapshots, never pointers: items are deleted and re-created as steps are undone and redone.
class UndoAction
{
public:
    enum Kind { ADD = 0, REMOVE = 1, MOVE = 2, NETMODIFIED = 3 };

    explicit UndoAction(StateBase* state) : _state(state) {}
    virtual ~UndoAction() = default;
    UndoAction(const UndoAction&) = delete;
    UndoAction& operator=(const UndoAction&) = delete;

    // Reverses the change through the sheet's own operations; false when the sheet no longer
    // holds what the action refers to.
    virtual bool undo() = 0;
    virtual int type() const = 0;

protected:
    StateBase* _state;
};
