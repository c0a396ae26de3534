/*
 * Clicks, drags, the selection band, keyboard moves and deletions on the canvas are checked by
 * what they leave selected, where blocks end up and how many undo steps they add. PressSelection
 * wires two blocks once per test and files the parts by Target; its two table tests click from a
 * known selection and compare the result as a set of addresses. The other tests use EditorTest
 * directly and place their own blocks. Undo counts tell the gestures apart: selecting adds no
 * step, while a finished move or deletion adds one.
 */
#include "support/editorfixture.h"

#include <QScrollBar>
#include <QSet>

namespace {

// Merges the three selections into one set of addresses, so a test can compare mixed items without
// caring about their order. An item selected beyond the expected ones makes the sets differ too.
QSet<const void*> selectionOf(const StateView& v)
{
    QSet<const void*> items;
    for (Node* n : v.selectedNodes())
        items << n;
    for (NetLine* l : v.selectedNetLines())
        items << l;
    for (NetPoint* p : v.selectedNetPoints())
        items << p;
    return items;
}

} // namespace

// Two blocks wired through two corners: a line between two net points and lines ending at slots.
class PressSelection : public EditorTest
{
protected:
    // EMPTY stands for bare canvas and must stay last, because it sizes the items array.
    enum Target { A, B, P1, P2, MIDLINE, SLOTLINE, EMPTY };

    // The wire runs from a's output to (210, 90), down to (210, 204) and on to b, giving two net
    // points and three lines. The table rows depend on this shape.
    void SetUp() override
    {
        EditorTest::SetUp();
        items[A] = a = constant({90, 90});
        items[B] = b = math({390, 210});
        drawNet(out(a), {QPoint(210, 90), QPoint(210, 204)}, in(b));
        Net* net = state->nets().first();
        // The corners are told apart by height: the one at y 90 is P1, the one at y 204 is P2.
        for (NetPoint* p : net->points())
            items[p->pos().y() == 90 ? P1 : P2] = p;
        // Just the middle line has a net point at both ends. The two outer lines both land in
        // SLOTLINE here, so the later one overwrites the earlier.
        for (NetLine* l : net->lines())
            items[l->netPoints().size() == 2 ? MIDLINE : SLOTLINE] = l;
        // Settles SLOTLINE on the outer line that starts at a's output, whatever order the net
        // lists its lines in.
        for (NetLine* l : net->lines()) {
            if (l->netPoints().size() == 1 && l->startDock() == out(a))
                items[SLOTLINE] = l;
        }
        // Starts the tests from an empty selection, whatever drawing the wire left selected.
        view->clearSelection();
    }

    // Selects through the view's setters instead of clicks, so a row's starting state does not
    // rest on the click behaviour being tested.
    void select(Target t)
    {
        switch (t) {
        case A:
        case B:
            view->setSelectedNode(static_cast<Node*>(items[t]), true);
            break;
        case P1:
        case P2:
            view->setSelectedNetPoint(static_cast<NetPoint*>(items[t]), true);
            break;
        case MIDLINE:
        case SLOTLINE:
            view->setSelectedNetLine(static_cast<NetLine*>(items[t]), true, false);
            break;
        case EMPTY:
            break;
        }
    }

    // Gives the place to click for a target. EMPTY falls through to a spot well away from both
    // blocks and the wire.
    QPoint where(Target t)
    {
        switch (t) {
        case A:
        case B:
            return at(static_cast<Node*>(items[t]));
        case P1:
        case P2:
            return at(static_cast<NetPoint*>(items[t]));
        case MIDLINE:
        case SLOTLINE:
            return at(static_cast<NetLine*>(items[t]));
        case EMPTY:
            break;
        }
        return QPoint(700, 600);
    }

    Node* a = nullptr;
    Node* b = nullptr;
    // Indexed by Target. The type is lost here, so a reader must cast back to the pointer type
    // that SetUp stored: Node, NetPoint or NetLine. The EMPTY entry stays null.
    void* items[EMPTY + 1] = {};
};

// A plain click replaces the selection unless the pressed block is already in it; shift toggles
// the pressed item and leaves the rest. With A selected, a plain click on MIDLINE drops A and
// gives MIDLINE, P1 and P2.
TEST_F(PressSelection, FollowsTheTableWithAndWithoutShift)
{
    struct Case
    {
        const char* name;
        QList<Target> before;
        Target pressed;
        bool shift;
        QList<Target> after;
    };
    const Case cases[] = {
        {"unselected block replaces all", {B, P1, MIDLINE}, A, false, {A}},
        {"shift adds a block", {B}, A, true, {A, B}},
        {"shift deselects a selected block", {A, B}, A, true, {B}},
        {"selected block keeps the selection", {A, B, P1}, A, false, {A, B, P1}},
        {"line between points takes its points", {A}, MIDLINE, false, {MIDLINE, P1, P2}},
        {"line at a slot takes no point", {}, SLOTLINE, false, {SLOTLINE}},
        {"shift deselects a selected line", {MIDLINE, A}, MIDLINE, true, {A}},
        {"a point on a line is hit, not the line", {}, P1, false, {P1}},
        {"shift deselects a selected point", {P1, P2}, P2, true, {P1}},
        {"empty canvas clears", {A, P1, MIDLINE}, EMPTY, false, {}},
        {"empty canvas with shift keeps", {A, P1}, EMPTY, true, {A, P1}},
    };
    // Drawing the wire in SetUp may already have added steps, so the count is compared with this
    // start and not with zero.
    const auto steps = history().undoSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->clearSelection();
        for (Target t : c.before)
            select(t);
        const QPoint p = where(c.pressed);
        click(p, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
        QSet<const void*> expected;
        for (Target t : c.after)
            expected << items[t];
        EXPECT_EQ(selectionOf(*view), expected);
    }
    EXPECT_EQ(history().undoSize(), steps); // clicks move nothing
}

// A line is hit up to two pixels beside it, measured across; a slot, a net point or a block icon
// under the snapped pointer still wins over a line that passes there.
TEST_F(PressSelection, PressesBesideALineHitItAndWhatSitsThereWins)
{
    struct Case
    {
        const char* name;
        Target near;
        QPoint offset;
        QList<Target> after;
    };
    const QPoint slotLineStart = static_cast<NetLine*>(items[SLOTLINE])->startPoint();
    // The last row presses (210, 92), which also lies on the vertical line, but on the 6 pixel
    // grid that snaps to P1 at (210, 90).
    const Case cases[] = {
        {"1 px right of a vertical line", MIDLINE, {1, 0}, {MIDLINE, P1, P2}},
        {"2 px right of it", MIDLINE, {2, 0}, {MIDLINE, P1, P2}},
        {"2 px left of it", MIDLINE, {-2, 0}, {MIDLINE, P1, P2}},
        {"3 px right of it is empty canvas", MIDLINE, {3, 0}, {}},
        {"3 px left of it is empty canvas", MIDLINE, {-3, 0}, {}},
        {"2 px below a horizontal line", SLOTLINE, {0, 2}, {SLOTLINE}},
        {"2 px above it", SLOTLINE, {0, -2}, {SLOTLINE}},
        {"3 px below it is empty canvas", SLOTLINE, {0, 3}, {}},
        {"a net point on the line wins", P1, {0, 2}, {P1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->clearSelection();
        click(where(c.near) + c.offset);
        QSet<const void*> expected;
        for (Target t : c.after)
            expected << items[t];
        EXPECT_EQ(selectionOf(*view), expected);
    }
    // Pressed on its line or beside it, up to 3 px off its middle, the output slot starts a net;
    // the line leading away from it is not taken along.
    ASSERT_EQ(static_cast<NetLine*>(items[SLOTLINE])->startDock(), out(a));
    for (QPoint offset : {QPoint(2, 0), QPoint(2, -2), QPoint(-3, 0), QPoint(0, -3)}) {
        SCOPED_TRACE(testing::Message() << "offset " << offset.x() << "," << offset.y());
        view->clearSelection();
        click(slotLineStart + offset);
        EXPECT_NE(view->movingNet(), nullptr);
        // The selection was cleared just before the click, so an item in it would mean the press
        // had taken the line or the block as well.
        EXPECT_TRUE(selectionOf(*view).isEmpty());
    }
    view->clearSelection();
}

// The threshold is measured on the snapped pointer and must be exceeded: 12 is two grid steps and
// still a click, 18 starts the drag.
TEST_F(EditorTest, ADragWaitsForTwoGridStepsThenPutsTheCentreOnThePointer)
{
    Node* n = constant({300, 300});
    const QPoint centre = n->pos();
    press(at(n));
    moveTo(centre + QPoint(6, 6)); // Manhattan 12: still a click
    release(centre + QPoint(6, 6));
    EXPECT_EQ(n->pos(), centre);
    EXPECT_TRUE(state->isUndoHistoryEmpty());

    press(at(n));
    moveTo(centre + QPoint(13, 5)); // snaps to (12, 6): Manhattan 18
    moveTo(centre + QPoint(31, 5));
    release(centre + QPoint(31, 5));
    // The pointer at (331, 305) snaps to (330, 306), and that becomes the block's centre. Both
    // moves together make one undo step.
    EXPECT_EQ(n->pos(), centre + QPoint(30, 6));
    ASSERT_EQ(history().undoSize(), 1u);
    state->undo();
    EXPECT_EQ(n->pos(), centre);
}

TEST_F(EditorTest, TheBandSelectsWhatItTouchesDrawnEitherWay)
{
    Node* a = constant({200, 200});
    Node* b = constant({260, 200});
    // Lies outside the band in all three drags, so it must not turn up in a selection.
    constant({500, 500});
    for (auto [from, to] :
         {std::pair{QPoint(150, 150), QPoint(300, 260)}, std::pair{QPoint(300, 260), QPoint(150, 150)}}) {
        view->clearSelection();
        press(from);
        moveTo(to);
        // Checked before the release: the selection follows the band while it is being drawn.
        EXPECT_EQ(selectionOf(*view), (QSet<const void*>{a, b}));
        release(to);
        EXPECT_EQ(view->bandRect(), QRect());
    }
    press(QPoint(150, 150));
    moveTo(QPoint(300, 260));
    // The right edge comes back from 300 to 225, past b at 260, while a at 200 stays inside.
    moveTo(QPoint(225, 260)); // shrunk off b
    release(QPoint(225, 260));
    EXPECT_EQ(selectionOf(*view), (QSet<const void*>{a}));
    EXPECT_TRUE(state->isUndoHistoryEmpty());
}

// Direction 3 moves right and 1 moves down. A step is one grid unit of 6, or 60 with shift, so
// (300, 300) becomes (306, 300) and then (306, 360).
TEST_F(EditorTest, KeyboardMovesStepOnTheGridAndScrollWithControl)
{
    Node* n = constant({300, 300});
    click(at(n));
    view->moveSelectedItems(3, Qt::NoModifier);
    EXPECT_EQ(n->pos(), QPoint(306, 300));
    view->moveSelectedItems(1, Qt::ShiftModifier);
    EXPECT_EQ(n->pos(), QPoint(306, 360));
    EXPECT_EQ(history().undoSize(), 2u);
    // Direction 5 moves nothing here, so the count stays at 2.
    view->moveSelectedItems(5, Qt::ShiftModifier);
    EXPECT_EQ(history().undoSize(), 2u);

    view->zoomIn();
    QScrollBar* h = view->horizontalScrollBar();
    // Set after zooming, so that scrolling caused by the zoom does not enter the sum below.
    h->setValue(100);
    view->moveSelectedItems(3, Qt::ControlModifier | Qt::ShiftModifier);
    // 60 times 1.25 is 75, added to the starting 100. The block itself moves the full 60, from x
    // 306 to 366.
    EXPECT_EQ(h->value(), 175); // 60 canvas pixels at 125 percent
    EXPECT_EQ(n->pos(), QPoint(366, 360));
    state->undo();
    EXPECT_EQ(n->pos(), QPoint(306, 360));
}

// A net in progress takes precedence over the selection: the removal ends the net, and b survives
// although it is selected. The abandoned net leaves no undo step.
TEST_F(EditorTest, DeleteWhileDrawingDropsOnlyTheNet)
{
    Node* a = constant({90, 90});
    Node* b = math({390, 90});
    click(at(out(a)));
    click(at(b)); // selects b; the net is still being drawn
    ASSERT_NE(view->movingNet(), nullptr);
    ASSERT_TRUE(view->selectedNodes().contains(b));
    view->removeSelectedItems();
    EXPECT_EQ(view->movingNet(), nullptr);
    EXPECT_TRUE(view->selectedNodes().contains(b));
    EXPECT_EQ(state->nodeList().size(), 2);
    EXPECT_FALSE(out(a)->isConnected());
    EXPECT_TRUE(state->isUndoHistoryEmpty());
}

// Blocks and net go in one step, so a single undo has to bring back both blocks together with the
// net between them.
TEST_F(EditorTest, DeletingTheWholeSelectionIsOneStep)
{
    Node* a = constant({90, 90});
    Node* b = math({390, 90});
    drawNet(out(a), {QPoint(240, 90)}, in(b));
    state->selectAll();
    const auto steps = history().undoSize();
    view->removeSelectedItems();
    EXPECT_TRUE(state->nodeList().isEmpty());
    EXPECT_TRUE(state->nets().isEmpty());
    EXPECT_FALSE(view->isItemSelected());
    EXPECT_EQ(history().undoSize(), steps + 1);
    state->undo();
    EXPECT_EQ(state->nodeList().size(), 2);
    EXPECT_EQ(state->nets().size(), 1);
}

TEST_F(EditorTest, DoubleClickOnABlockAsksForItsDialog)
{
    Node* m = add(41, {390, 90}); // a time block, which has no dialog of its own
    StateNode* asked = nullptr;
    // The factory is set for the whole class and captures a local by reference, so it has to be
    // taken out again before this test returns.
    StateNode::setDefaultDialogFactory([&asked](DialogHost*, StateNode* node) {
        asked = node;
        auto* dialog = new QWidget;
        // The widget frees itself when it is closed, since the test keeps no pointer to it.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        return dialog;
    });
    doubleClick(at(m));
    StateNode::setDefaultDialogFactory({});
    EXPECT_EQ(asked, m);
    EXPECT_TRUE(state->isUndoHistoryEmpty());
}
