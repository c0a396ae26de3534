/*
 * Holds the open step that the push methods fill and moves it between two stacks. stopRecording
 * puts a finished step on the undo list; undo and redo take the last step of their list and
 * reverse it while a fresh step is open, so whatever is recorded meanwhile becomes the inverse for
 * the opposite list. The push methods do nothing while no step is open.
 */
#include "undohistory.h"

#include "addaction.h"
#include "netmodifiedaction.h"
#include "removeaction.h"

#include "core/shellhooks.h"
#include "nodes/net.h"
#include "nodes/node/node.h"

#include <QCoreApplication>
#include <QtGlobal>

UndoHistory::UndoHistory(StateBase* state) : _state(state) {}

UndoHistory::~UndoHistory() = default;

void UndoHistory::startRecording()
{
    // Starts do not nest: a second one joins the open step, and the first stop closes it.
    if (_currentList)
        return;
    // Redo steps describe a sheet that new edits are about to change, so they are dropped even if
    // this step stays empty.
    _redoList.clear();
    _currentList = std::make_unique<UndoActionList>(_state);
}

void UndoHistory::stopRecording()
{
    if (!_currentList)
        return;
    std::unique_ptr<UndoActionList> step = std::move(_currentList);
    if (step->isEmpty())
        return;
    _undoList.push_back(std::move(step));
    // The 101st step pushes out the oldest, which sits at the front.
    if (_undoList.size() > DEPTH)
        _undoList.erase(_undoList.begin());
}

void UndoHistory::clear()
{
    _undoList.clear();
    _redoList.clear();
    _currentList.reset();
    _actionBuffer.reset();
}

bool UndoHistory::reverseLast(StepList& list)
{
    // The step is opened directly, because startRecording would clear the redo list, from which
    // redo is about to take its step.
    _currentList = std::make_unique<UndoActionList>(_state);
    std::unique_ptr<UndoActionList> step = std::move(list.back());
    list.pop_back();
    return step->undo();
}

void UndoHistory::undo()
{
    // Edits still being recorded form the last step, so they are closed first and are what gets
    // undone.
    stopRecording();
    if (_undoList.empty())
        return;
    if (!reverseLast(_undoList)) {
        failed();
        return;
    }
    std::unique_ptr<UndoActionList> inverse = std::move(_currentList);
    if (!inverse->isEmpty())
        _redoList.push_back(std::move(inverse));
}

void UndoHistory::redo()
{
    stopRecording();
    if (_redoList.empty())
        return;
    if (!reverseLast(_redoList)) {
        failed();
        return;
    }
    // Closing the step puts the inverse on the undo list under the same depth limit and leaves the
    // remaining redo steps alone.
    stopRecording();
}

// What the failed step changed before it stopped stays: it cannot be rolled back cheaply. The
// history no longer matches the sheet, so both lists go, and the user is told why.
void UndoHistory::failed()
{
    _undoList.clear();
    _redoList.clear();
    _currentList.reset();
    const QString text = QCoreApplication::translate(
        "UndoHistory", "Undo failed: the program was only partly restored, and the undo history was cleared.");
    qWarning("%s", qPrintable(text));
    ShellHooks::statusText(text);
}

void UndoHistory::pushAddAction(Node* node)
{
    if (_currentList && node)
        _currentList->append(std::make_unique<AddAction>(_state, node->getId(), 0));
}

void UndoHistory::pushAddAction(Net* net)
{
    if (_currentList && net)
        _currentList->append(std::make_unique<AddAction>(_state, 0, net->id()));
}

void UndoHistory::pushRemoveAction(Node* node)
{
    if (!_currentList || !node)
        return;
    auto action = std::make_unique<RemoveAction>(_state);
    if (!action->save(node)) {
        const QString text = QCoreApplication::translate(
            "UndoHistory", "The deleted block could not be recorded; Undo cannot bring it back.");
        qWarning("%s", qPrintable(text));
        ShellHooks::statusText(text);
        return;
    }
    _currentList->append(std::move(action));
}

void UndoHistory::pushMoveAction(Node* node, const QPoint& oldPos)
{
    if (_currentList && node)
        _currentList->appendMoveAction(node, oldPos);
}

void UndoHistory::pushMoveAction(NetPoint* point, const QPoint& oldPos)
{
    if (_currentList && point)
        _currentList->appendMoveAction(point, oldPos);
}

void UndoHistory::pushModifiedAction(Net* net)
{
    if (_currentList && net)
        _currentList->appendModifiedAction(net);
}

void UndoHistory::bufferModifiedAction(Net* net)
{
    // Emptied first, so a null net or a failed save cannot leave an older snapshot to be
    // committed.
    _actionBuffer.reset();
    if (!net)
        return;
    auto action = std::make_unique<NetModifiedAction>(_state);
    if (action->save(net))
        _actionBuffer = std::move(action);
}

// Only a net completed inside a step commits; with no step open the snapshot waits.
void UndoHistory::commitActionBuffer()
{
    if (!_currentList || !_actionBuffer)
        return;
    _currentList->append(std::move(_actionBuffer));
}
