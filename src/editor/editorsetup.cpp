/*
 * Registers the clipboard and the factories for undo histories, views and default dialogs with the
 * model's classes. The factories are only stored here; each builds its object when it is called.
 */
#include "editorsetup.h"

#include "clipboard.h"
#include "constview.h"
#include "dialogview.h"
#include "nodedialog.h"
#include "statesplitter.h"
#include "stateview.h"
#include "undohistory.h"

#include "nodes/statenode.h"
#include "sheet/state.h"
#include "sheet/statechart.h"

void installEditor()
{
    // Static, so the address handed over stays valid after this function returns.
    static Clipboard clipboard;
    StateBase::setClipboard(&clipboard);
    StateBase::setUndoFactory([](StateBase* sheet) { return std::make_unique<UndoHistory>(sheet); });
    State::setViewFactory([](State* program, QWidget* parent) {
        // The canvas, dialog area and constants view all come from this one splitter.
        auto* splitter = new StateSplitter(parent, program);
        StateView* view = splitter->stateView();
        view->setGridspace(program->gridspace());
        view->showGrid(program->gridFlag());
        return StateViewParts{splitter, view, splitter->dialogView(), splitter->constView()};
    });
    StateChart::setViewFactory([](StateChart* chart, QWidget* parent) {
        auto* view = new StateView(parent, chart);
        view->setGridspace(chart->gridspace());
        view->showGrid(chart->gridFlag());
        // A chart gets no splitter, so the one view fills both parts.
        return StateChartViewParts{view, view};
    });
    // Blocks without a dialog of their own get the scaling and settings pages.
    StateNode::setDefaultDialogFactory([](DialogHost* host, StateNode* node) -> QWidget* {
        return NodeDialog::create(host, node, {1, 2});
    });
}
