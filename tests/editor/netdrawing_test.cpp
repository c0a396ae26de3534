/*
 * Plays mouse clicks and moves on the editor's view and checks how nets between block slots are
 * drawn, refused, continued, cancelled and undone. While a net is being drawn the view holds it as
 * movingNet(); a press on an acceptable input ends the drawing, and the finished net is then found
 * in the state's nets with one undo step added. The later tests cover the look and tooltip of the
 * slot under the pointer, which follow the same rules as the press.
 */
#include "support/editorfixture.h"

#include "tooltip.h"

#include <QApplication>
#include <QGraphicsScene>

namespace {

// Counts the line items on the canvas itself, so a line left behind by a dropped or undone net
// shows up even when the state no longer lists that net.
int linesOnCanvas(const State& state)
{
    int count = 0;
    for (QGraphicsItem* item : state.canvas()->items())
        count += qgraphicsitem_cast<NetLine*>(item) ? 1 : 0;
    return count;
}

} // namespace

TEST_F(EditorTest, OutputCornerInputIsOneStepThatOneUndoRemoves)
{
    Node* a = constant({90, 90});
    Node* b = math({390, 210});
    click(at(out(a)));
    moveTo(QPoint(200, 120));
    // The pointer is at x = 200 and the open line ends at 198, the nearest multiple of 6; the
    // click at y = 92 below likewise gives a corner at 90.
    EXPECT_EQ(view->movingNet()->openLine()->endPoint(), QPoint(198, 120)); // follows on the grid
    click(QPoint(240, 92));
    click(at(in(b)));
    ASSERT_EQ(state->nets().size(), 1);
    Net* net = state->nets().first();
    EXPECT_EQ(net->points().size(), 1);
    EXPECT_EQ(net->points().first()->pos(), QPoint(240, 90));
    EXPECT_EQ(in(b)->sourceSlot(), out(a));
    EXPECT_EQ(view->movingNet(), nullptr);
    // Three clicks make one step, and placing the two blocks adds none, so a single undo has to
    // take away the corner and both lines together.
    ASSERT_EQ(history().undoSize(), 1u);
    state->undo();
    EXPECT_TRUE(state->nets().isEmpty());
    EXPECT_EQ(linesOnCanvas(*state), 0);
    EXPECT_FALSE(in(b)->isConnected());
}

TEST_F(EditorTest, ARefusedEndKeepsDrawingAndSaysWhy)
{
    Node* a = constant({90, 90});
    Node* b = constant({90, 270});
    Node* m = math({390, 90});
    click(at(out(a)));
    click(at(out(b)));
    EXPECT_EQ(status.last(), QStringLiteral("Connection denied: Only outputs."));
    ASSERT_NE(view->movingNet(), nullptr);
    click(QPoint(240, 90));
    NetPoint* corner = view->movingNet()->points().first();
    // The corner belongs to the net being drawn, so ending on it would close the net on itself.
    click(at(corner));
    EXPECT_EQ(status.last(), QStringLiteral("Connection denied: Loop."));
    ASSERT_NE(view->movingNet(), nullptr);
    click(at(in(m)));
    EXPECT_EQ(view->movingNet(), nullptr);
    EXPECT_EQ(state->nets().size(), 1);
    // The two refused clicks leave no step of their own; only the finished net counts.
    EXPECT_EQ(history().undoSize(), 1u);
}

TEST_F(EditorTest, AnInputWithANetRefusesToStartOne)
{
    Node* a = constant({90, 90});
    Node* m = math({390, 90});
    drawNet(out(a), {}, in(m));
    moveTo(at(in(m)));
    EXPECT_EQ(view->highlightedSlot(), in(m));
    EXPECT_EQ(in(m)->state(), SlotState_t::REJECT);
    EXPECT_EQ(status.last(), QStringLiteral("Connection denied: Only one net per input."));
    click(at(in(m)));
    EXPECT_EQ(view->movingNet(), nullptr);
}

TEST_F(EditorTest, ContinuingFromANetPointIsUndoneToTheNetBefore)
{
    Node* a = constant({90, 90});
    Node* m = math({390, 90});
    drawNet(out(a), {QPoint(240, 90)}, in(m, 0));
    Net* net = state->nets().first();
    // The id is kept because after the undo the net is fetched from the state again, and the id
    // shows that it is still the same net to the user.
    const unsigned id = net->id();
    doubleClick(net->points().first()->pos());
    ASSERT_EQ(view->movingNet(), net);
    click(QPoint(240, 150));
    click(at(in(m, 1)));
    ASSERT_EQ(state->nets().size(), 1);
    EXPECT_EQ(net->numInputSlots(), 2);
    EXPECT_EQ(net->points().size(), 2);
    // One step is for the first net and one for its continuation, so one undo must bring back the
    // net with its single corner and first input.
    ASSERT_EQ(history().undoSize(), 2u);

    state->undo();
    ASSERT_EQ(state->nets().size(), 1);
    Net* restored = state->nets().first();
    EXPECT_EQ(restored->id(), id);
    EXPECT_EQ(restored->numInputSlots(), 1);
    EXPECT_EQ(restored->points().size(), 1);
    EXPECT_FALSE(in(m, 1)->isConnected());
    EXPECT_EQ(in(m, 0)->sourceSlot(), out(a));
}

TEST_F(EditorTest, EscapeDropsADrawnNetAndKeepsWhatAContinuedNetHad)
{
    Node* a = constant({90, 90});
    Node* m = math({390, 90});
    click(at(out(a)));
    click(QPoint(240, 150));
    // Cancelling is called directly here, with no key event sent.
    view->clearSelection();
    EXPECT_TRUE(state->nets().isEmpty());
    EXPECT_EQ(linesOnCanvas(*state), 0);

    drawNet(out(a), {QPoint(240, 90), QPoint(240, 84)}, in(m));
    Net* net = state->nets().first();
    // Taken before the continuation starts, so the final comparison shows that a cancelled
    // continuation leaves no undo step.
    const auto steps = history().undoSize();
    doubleClick(net->points().last()->pos());
    ASSERT_EQ(view->movingNet(), net);
    click(QPoint(300, 300));
    click(QPoint(300, 360));
    view->clearSelection();
    EXPECT_EQ(view->movingNet(), nullptr);
    EXPECT_EQ(state->nets().size(), 1);
    EXPECT_EQ(net->points().size(), 2);
    // Two corners split the way from output to input into three lines; the two clicks made while
    // continuing must add none.
    EXPECT_EQ(net->lines().size(), 3);
    EXPECT_EQ(in(m)->sourceSlot(), out(a));
    EXPECT_EQ(history().undoSize(), steps);
}

// The look before the press and the press agree: a net straight from a block back to the same
// block is refused and says why; the drawing goes on, and through a corner the block is wired.
TEST_F(EditorTest, ABlockIsWiredToItselfOnlyThroughACorner)
{
    Node* m = math({390, 90});
    const QString refusal = QStringLiteral("Connection denied: A block is wired to itself only through a corner.");
    click(at(out(m)));
    moveTo(at(in(m, 1)));
    EXPECT_EQ(in(m, 1)->state(), SlotState_t::REJECT);
    EXPECT_EQ(status.last(), refusal);
    // Moving over the slot has already reported the refusal; without clearing it, the next check
    // would pass even if the press said nothing.
    status.clear();
    click(at(in(m, 1)));
    EXPECT_EQ(status.last(), refusal);
    ASSERT_NE(view->movingNet(), nullptr) << "still drawing";
    EXPECT_TRUE(state->nets().isEmpty());
    EXPECT_TRUE(state->isUndoHistoryEmpty());

    click(QPoint(480, 180));
    // The pointer leaves the slot first, so that coming back makes the view judge it again now
    // that the net has a corner.
    moveTo(QPoint(300, 180));
    moveTo(at(in(m, 1)));
    EXPECT_EQ(in(m, 1)->state(), SlotState_t::ACCEPT);
    click(at(in(m, 1)));
    EXPECT_EQ(view->movingNet(), nullptr);
    ASSERT_EQ(state->nets().size(), 1);
    EXPECT_EQ(in(m, 1)->sourceSlot(), out(m));
    EXPECT_EQ(linesOnCanvas(*state), 2);
}

TEST_F(EditorTest, DoubleClickOnALineInsertsASelectedPointInOneStep)
{
    Node* a = constant({90, 90});
    Node* m = math({390, 90});
    drawNet(out(a), {}, in(m));
    NetLine* line = state->nets().first()->lines().first();
    const auto steps = history().undoSize();
    doubleClick(at(line));
    // The net is fetched from the state after the double click, and again after the undo, so no
    // pointer from before either change is relied on.
    Net* net = state->nets().first();
    ASSERT_EQ(net->points().size(), 1);
    EXPECT_EQ(view->selectedNetPoints(), QList<NetPoint*>{net->points().first()});
    EXPECT_EQ(history().undoSize(), steps + 1);
    state->undo();
    EXPECT_TRUE(state->nets().first()->points().isEmpty());
    EXPECT_EQ(in(m)->sourceSlot(), out(a));
}

TEST_F(EditorTest, TheSlotTooltipSitsUnderThePointerAndHidesOffTheSlot)
{
    Node* m = math({390, 90});
    const QPoint p = at(in(m));
    moveTo(p);
    ASSERT_TRUE(view->tooltip()->isVisible());
    // The tooltip's position is in floating point and is rounded for the comparison; it must lie
    // 20 below the pointer.
    EXPECT_EQ(view->tooltip()->pos().toPoint(), p + QPoint(0, 20));
    EXPECT_EQ(view->highlightedSlot(), in(m));
    EXPECT_EQ(in(m)->state(), SlotState_t::ACCEPT);
    moveTo(QPoint(600, 600));
    EXPECT_FALSE(view->tooltip()->isVisible());
    EXPECT_EQ(in(m)->state(), SlotState_t::IDLE);
    // The button goes down on the block and stays down, so the next move over the slot is part of
    // a drag.
    press(at(m));
    moveTo(p);
    EXPECT_FALSE(view->tooltip()->isVisible()); // never during a drag
    release(p);
}

// Leaving the view ends the slot's look and its tooltip; nothing waits for the pointer to return.
TEST_F(EditorTest, LeavingTheViewClearsTheSlotLookAndTheTooltip)
{
    Node* a = constant({90, 90});
    Node* m = math({390, 90});
    struct Case
    {
        const char* what;
        bool drawing;
        SlotState_t::slotstate_t look;
    };
    const Case cases[] = {{"hovering", false, SlotState_t::ACCEPT}, {"drawing", true, SlotState_t::ACCEPT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.drawing)
            click(at(out(a)));
        // Starting from an empty spot makes each case enter the slot from outside, also after the
        // click that begins a net.
        moveTo(QPoint(600, 600));
        moveTo(at(in(m)));
        ASSERT_TRUE(view->tooltip()->isVisible());
        ASSERT_EQ(in(m)->state(), c.look);
        QEvent leave(QEvent::Leave);
        // The event is delivered before the call returns, so the checks can follow at once and the
        // event can live on the stack.
        QApplication::sendEvent(view->viewport(), &leave);
        EXPECT_FALSE(view->tooltip()->isVisible());
        EXPECT_EQ(in(m)->state(), SlotState_t::IDLE);
        EXPECT_EQ(view->highlightedSlot(), nullptr);
        // Ends the net still being drawn in the second case, so that no case leaves a drawing
        // open.
        view->clearSelection();
    }
}
