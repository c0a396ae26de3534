#pragma once

// A function-block program in the shown, active main window, so that a test can send it what a
// person sends: clicks on the canvas and keys to what has the focus.
#include "editorsetup.h"
#include "stateview.h"

#include "blocktypetable.h"
#include "nodes/node/nodepixmap.h"
#include "nodes/statenode.h"
#include "sheet/state.h"
#include "support/placeblock.h"
#include "support/windowfixture.h"

class ShownWindowFixture : public WindowFixture
{
protected:
    void SetUp() override
    {
        registerBlockTypes();
        installEditor();
        WindowFixture::SetUp();
        showWindow();
        state = newProgram();
        view = static_cast<StateView*>(state->getStateView());
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        State::setViewFactory({});
        StateBase::setUndoFactory({});
    }

    // A block of the type placed on the canvas at that point.
    StateNode* block(unsigned short type, QPoint at) { return placeBlock(state, type, at); }
    QPoint screen(QPoint canvas) const { return view->mapFromScene(QPointF(canvas)); }
    static QPoint centre(Node* n) { return n->pixmapItem()->sceneBoundingRect().center().toPoint(); }

    State* state = nullptr;
    StateView* view = nullptr;
};
