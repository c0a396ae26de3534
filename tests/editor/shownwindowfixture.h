#pragma once

// A function-block program in the main window at its default size, shown and active, so that a
// test can send it what a person sends: clicks on the canvas and keys to what has the focus.
#include "editorsetup.h"
#include "mainwindow.h"
#include "stateview.h"

#include "blocktypetable.h"
#include "nodes/node/nodepixmap.h"
#include "nodes/statenode.h"
#include "placeblock.h"
#include "sheet/state.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class ShownWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerBlockTypes();
        installEditor();
        window = std::make_unique<MainWindow>(false, 0, 0);
        window->resize(800, 600); // the size when no settings file names one
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->newState();
        state = static_cast<State*>(window->currentSheet());
        view = static_cast<StateView*>(state->getStateView());
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        State::stopAll();
        window.reset();
        State::setViewFactory({});
        StateBase::setUndoFactory({});
    }

    // A block of the type placed on the canvas at that point.
    StateNode* block(unsigned short type, QPoint at) { return placeBlock(state, type, at); }
    QPoint screen(QPoint canvas) const { return view->mapFromScene(QPointF(canvas)); }
    static QPoint centre(Node* n) { return n->pixmapItem()->sceneBoundingRect().center().toPoint(); }

    std::unique_ptr<MainWindow> window;
    State* state = nullptr;
    StateView* view = nullptr;
};
