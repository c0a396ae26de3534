#pragma once

// A function-block program shown in a real editor (offscreen), with blocks from the registry and
// mouse gestures sent to the editor's viewport at canvas positions.

#include "editorsetup.h"
#include "stateview.h"
#include "undohistory.h"

#include "blocks/basicmath.h"
#include "blocks/const.h"
#include "blocktypetable.h"
#include "nodes/net.h"
#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "nodes/node/nodepixmap.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/valueslot.h"
#include "nodes/statenode.h"
#include "sheet/state.h"
#include "support/placeblock.h"
#include "support/shownwindow.h"
#include "support/statusrecorder.h"
#include "support/waitfor.h"

#include <QSplitter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerBlockTypes();
        installEditor();
        state = std::make_unique<State>(1);
        host.resize(1000, 1200);
        QWidget* widget = state->createView(&host);
        widget->resize(1000, 1200);
        // The editor keeps the 1000 x 800 the gestures are written for; the dialogs sit below.
        static_cast<QSplitter*>(widget)->setSizes({800, 400});
        if (showHost())
            host.show();
        view = static_cast<StateView*>(state->getStateView());
        state->setCreated();
    }
    void TearDown() override
    {
        state.reset();
        State::setViewFactory({});
        StateBase::setUndoFactory({});
    }

    // Whether the editor's window is shown; HiddenEditorTest leaves it hidden.
    virtual bool showHost() const { return true; }
    UndoHistory& history() { return *static_cast<UndoHistory*>(state->undoHistory()); }

    StateNode* add(unsigned short mainType, QPoint at) { return placeBlock(state.get(), mainType, at); }
    StateNode* constant(QPoint at) { return add(6, at); }
    StateNode* math(QPoint at) { return add(15, at); }

    static Slot* in(Node* n, unsigned i = 0) { return n->getSlot(SlotPosition_t::LEFT, i); }
    static Slot* out(Node* n, unsigned i = 0) { return n->getSlot(SlotPosition_t::RIGHT, i); }
    static QPoint at(Node* n) { return n->pixmapItem()->sceneBoundingRect().center().toPoint(); }
    static QPoint at(Slot* s) { return s->sceneBoundingRect().center().toPoint(); }
    static QPoint at(NetPoint* p) { return p->pos(); }
    // A point on the line that no net point covers.
    static QPoint at(NetLine* l) { return l->startPoint() + (l->endPoint() - l->startPoint()) / 2; }

    QPoint onScreen(QPoint canvas) const { return view->mapFromScene(QPointF(canvas)); }
    void press(QPoint p, Qt::KeyboardModifiers m = {})
    {
        QTest::mousePress(view->viewport(), Qt::LeftButton, m, onScreen(p));
    }
    void release(QPoint p, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, m, onScreen(p));
    }
    void click(QPoint p, Qt::KeyboardModifiers m = {})
    {
        press(p, m);
        release(p, m);
    }
    void moveTo(QPoint p) { QTest::mouseMove(view->viewport(), onScreen(p)); }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {})
    {
        press(from, m);
        moveTo(to);
        release(to, m);
    }
    void doubleClick(QPoint p) { QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onScreen(p)); }

    // Shows a loaded program in a window of its own, active as a newly opened file's window is: its
    // saved dialogs open in their places.
    static bool showProgram(State& program, QWidget& window)
    {
        program.createView(&window)->resize(1000, 1200);
        program.postCreate();
        window.resize(1000, 1200);
        return showWindow(window);
    }
    // The same in place of the fixture's editor, which would lie over the program's window.
    bool showProgramAlone(State& program, QWidget& window)
    {
        if (!showProgram(program, window))
            return false;
        host.hide();
        return TestWait::waitFor([this] { return !host.windowHandle()->isExposed(); });
    }
    // Draws output -> corners -> input with presses, as a person does.
    void drawNet(Slot* from, const QList<QPoint>& corners, Slot* to)
    {
        click(at(from));
        for (const QPoint& c : corners)
            click(c);
        click(at(to));
    }

    StatusRecorder status;
    QWidget host;
    std::unique_ptr<State> state;
    StateView* view = nullptr;
};

// The editor in a window that is never shown, for the tests that run the program thread beside it:
// the toolkit paints large areas on its own thread pool, whose synchronisation ThreadSanitizer
// cannot see, and those paints are not ours to check. Events reach the editor all the same.
class HiddenEditorTest : public EditorTest
{
protected:
    bool showHost() const override { return false; }
};
