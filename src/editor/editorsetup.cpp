#include "editorsetup.h"

#include "constview.h"
#include "dialogview.h"
#include "nodedialog.h"
#include "statesplitter.h"
#include "stateview.h"
#include "undohistory.h"

#include "nodes/statenode.h"
#include "sheet/state.h"

void installEditor()
{
    StateBase::setUndoFactory([](StateBase* sheet) { return std::make_unique<UndoHistory>(sheet); });
    State::setViewFactory([](State* program, QWidget* parent) {
        auto* splitter = new StateSplitter(parent, program);
        StateView* view = splitter->stateView();
        view->setGridspace(program->gridspace());
        view->showGrid(program->gridFlag());
        return StateViewParts{splitter, view, splitter->dialogView(), splitter->constView()};
    });
    // Blocks without a dialog of their own get the scaling and settings pages.
    StateNode::setDefaultDialogFactory(
        [](DialogHost* host, StateNode* node) -> QWidget* { return NodeDialog::create(host, node, {1, 2}); });
}
