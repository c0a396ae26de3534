#pragma once

#include <QPoint>

class Net;
class NetPoint;
class Node;
class StateBase;

// A sheet's undo history as the model sees it: the model reports its edits, the editor's history
// records them while a step is open. The editor installs the real history through
// StateBase::setUndoFactory; without it edits are simply not recorded.
class UndoRecorder
{
public:
    virtual ~UndoRecorder() = default;

    virtual void startRecording() {}
    virtual void stopRecording() {}
    virtual void pushAddAction(Node*) {}
    virtual void pushAddAction(Net*) {}
    virtual void pushRemoveAction(Node*) {}
    virtual void pushMoveAction(Node*, const QPoint&) {}
    virtual void pushMoveAction(NetPoint*, const QPoint&) {}
    virtual void pushModifiedAction(Net*) {}
    virtual void bufferModifiedAction(Net*) {}
    virtual void commitActionBuffer() {}
    virtual void undo() {}
    virtual void redo() {}
    virtual bool isUndoEmpty() const { return true; }
    virtual bool isRedoEmpty() const { return true; }
};
