#pragma once

#include "undoactionlist.h"

#include "sheet/undorecorder.h"

#include <memory>
#include <vector>

class NetModifiedAction;

// A sheet's undo and redo lists. Edits record into the open step; Undo reverses the last step
// and records what that did as the step Redo reverses, and the other way round.
class UndoHistory : public UndoRecorder
{
public:
    static constexpr std::size_t DEPTH = 100;

    explicit UndoHistory(StateBase* state);
    ~UndoHistory() override;

    void startRecording() override;
    void stopRecording() override;
    void undo() override;
    void redo() override;
    bool isUndoEmpty() const override { return _undoList.empty(); }
    bool isRedoEmpty() const override { return _redoList.empty(); }
    void clear();

    void pushAddAction(Node* node) override;
    void pushAddAction(Net* net) override;
    void pushRemoveAction(Node* node) override;
    void pushMoveAction(Node* node, const QPoint& oldPos) override;
    void pushMoveAction(NetPoint* point, const QPoint& oldPos) override;
    void pushModifiedAction(Net* net) override;
    void bufferModifiedAction(Net* net) override;
    void commitActionBuffer() override;

    std::size_t undoSize() const { return _undoList.size(); }
    std::size_t redoSize() const { return _redoList.size(); }
    bool isRecording() const { return _currentList != nullptr; }
    bool hasBufferedAction() const { return _actionBuffer != nullptr; }
    const UndoActionList* lastUndoStep() const { return _undoList.empty() ? nullptr : _undoList.back().get(); }

private:
    using StepList = std::vector<std::unique_ptr<UndoActionList>>;

    // Reverses the last step of the list into a fresh open step; false when the step failed.
    bool reverseLast(StepList& list);
    void failed();

    StateBase* _state;
    StepList _undoList;
    StepList _redoList;
    std::unique_ptr<UndoActionList> _currentList;
    std::unique_ptr<NetModifiedAction> _actionBuffer;
};
