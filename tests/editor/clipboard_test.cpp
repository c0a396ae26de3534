/*
 * Copies, cuts and pastes blocks and nets in the editor and checks what arrives, with which ids
 * and where. Each test starts from two blocks joined by one net, which get the ids 1 and 2, and
 * selects by mouse or through the view before it copies. The clipboard keeps its content through
 * undo and repeated pastes, so the tests count on from what was copied last. Block ids are
 * compared sorted, net ids in the order of the sheet's list.
 */
#include "support/editorfixture.h"

#include "sheet/statechart.h"

namespace {

QList<unsigned> ids(const QList<Node*>& nodes)
{
    QList<unsigned> result;
    for (Node* n : nodes)
        result << n->getId();
    // Sorted because the order of a selection or node list is not what the tests are about; a
    // duplicate id would still show.
    std::sort(result.begin(), result.end());
    return result;
}

QList<unsigned> netIds(const State& state)
{
    QList<unsigned> result;
    for (Net* n : state.nets())
        result << n->id();
    return result;
}

} // namespace

class ClipboardTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        a = constant({60, 60});
        b = math({240, 60});
        drawNet(out(a), {}, in(b));
        ASSERT_EQ(state->nets().size(), 1);
    }
    Node* a = nullptr;
    Node* b = nullptr;
};

TEST_F(ClipboardTest, PastingTwoWiredBlocksGivesNewIdsAndOneUndoRemovesExactlyThem)
{
    state->selectAll();
    state->copy();
    ASSERT_FALSE(state->isClipboardEmpty());
    const QPoint aAt = a->pos(), bAt = b->pos();
    state->paste();

    ASSERT_EQ(state->nodeList().size(), 4);
    EXPECT_EQ(ids(state->nodeList()), (QList<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(netIds(*state), (QList<unsigned>{1, 2}));
    Net* copy = state->nets().at(1);
    ASSERT_EQ(copy->getOutputSlots().size(), 1);
    ASSERT_EQ(copy->getInputSlots().size(), 1);
    // The originals hold 1 and 2, so the copies get 3 and 4, and the copied net must run from 3 to
    // 4 just as the first runs from 1 to 2.
    EXPECT_EQ(copy->getOutputSlots().first()->getNode()->getId(), 3u);
    EXPECT_EQ(copy->getInputSlots().first()->getNode()->getId(), 4u);
    EXPECT_EQ(ids(view->selectedNodes()), (QList<unsigned>{3, 4}));
    EXPECT_EQ(a->pos(), aAt);
    EXPECT_EQ(b->pos(), bAt);
    // Several items keep their arrangement around the middle of what the editor shows.
    const QRect pasted = state->findNode(3)->rect().united(state->findNode(4)->rect());
    // The distance is the sum of both axes, so 2 allows one pixel of rounding in x and one in y.
    EXPECT_LE((pasted.center() - view->visible().center()).manhattanLength(), 2);

    state->undo();
    EXPECT_EQ(ids(state->nodeList()), (QList<unsigned>{1, 2}));
    EXPECT_EQ(netIds(*state), (QList<unsigned>{1}));

    // Nothing is copied again: after the undo, two pastes of the same content make 2 + 2 + 2
    // blocks and 1 + 1 + 1 nets.
    state->paste();
    state->paste();
    EXPECT_EQ(state->nodeList().size(), 6);
    EXPECT_EQ(state->nets().size(), 3);
}

TEST_F(ClipboardTest, ANetReachingAnUncopiedBlockIsNotPasted)
{
    state->selectAll();
    // Leaves b out of the copy, so the net has only one of its ends there and the paste adds a
    // alone.
    view->clearSelectedNode(b);
    state->copy();
    state->paste();
    EXPECT_EQ(state->nodeList().size(), 3);
    EXPECT_EQ(state->nets().size(), 1);
}

TEST_F(ClipboardTest, ASingleBlockGoesToTheLastPress)
{
    click(at(a));
    state->copy();
    // The press on an empty place sets where the single block will go; a paste of several items
    // goes by the visible area instead.
    click({600, 420});
    state->paste();
    ASSERT_EQ(state->nodeList().size(), 3);
    EXPECT_EQ(state->findNode(3)->pos(), QPoint(600, 420));
}

// Kept as the program has always behaved: Cut deletes even when nothing could be copied.
TEST_F(ClipboardTest, LinesAloneAreNotCopiedButCutStillDeletesThem)
{
    // Fills the clipboard with one block first, so that the paste at the end tells whether the cut
    // of a line alone replaced or emptied it.
    click(at(a));
    state->copy();
    click(at(state->nets().first()->lines().first()));
    ASSERT_TRUE(view->selectedNodes().isEmpty());
    ASSERT_FALSE(view->selectedNetLines().isEmpty());
    state->cut();
    EXPECT_TRUE(state->nets().isEmpty());
    click({600, 420});
    state->paste();
    EXPECT_EQ(state->nodeList().size(), 3) << "the earlier single block is still held";
}

TEST_F(ClipboardTest, ItemsDoNotCrossBetweenTheTwoSheetKinds)
{
    state->selectAll();
    state->copy();
    StateChart chart(nullptr, 7);
    EXPECT_TRUE(chart.isClipboardEmpty());
    // With only the program's items held, this paste has nothing to take, and it must leave them
    // there for the program.
    chart.paste();
    EXPECT_FALSE(state->isClipboardEmpty());
}
