#include "support/editorfixture.h"

#include "sheet/projectfile.h"

#include <QGraphicsScene>
#include <QSet>
#include <QTemporaryDir>

namespace {

// How describe names the blocks and net points: by id, which an undo must bring back, or by place,
// which a saved file keeps whatever ids it gives.
enum class Named {
    ById,
    ByPlace,
};

// Blocks and nets, with every net's slots and corner points.
QStringList describe(State& state, Named named = Named::ById)
{
    const bool byId = named == Named::ById;
    const auto place = [](QPoint p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); };
    const auto key = [&](const Node* n) { return byId ? QString::number(n->getId()) : place(n->pos()); };
    QStringList lines;
    for (Node* n : state.nodeList())
        lines << QStringLiteral("node %1 at %2")
                     .arg(byId ? QString::number(n->getId()) : n->getDescriptor().getMainName(), place(n->pos()));
    for (Net* net : state.nets()) {
        QStringList parts{byId ? QStringLiteral("net %1").arg(net->id()) : QStringLiteral("net")};
        for (Slot* s : net->getOutputSlots() + net->getInputSlots())
            parts << QStringLiteral("slot %1/%2/%3")
                         .arg(key(s->getNode()))
                         .arg(s->getDescriptor().side)
                         .arg(s->getDescriptor().index);
        for (NetPoint* p : net->points())
            parts << (byId ? QStringLiteral("point %1@%2").arg(p->id()).arg(place(p->pos()))
                           : QStringLiteral("point %1").arg(place(p->pos())));
        lines << parts.join(QLatin1Char(' '));
    }
    lines.sort();
    return lines;
}

float runOnce(State& state, Node* result)
{
    state.reset();
    for (Node* n : state.nodeList())
        n->start();
    state.step();
    const float value = result->getSlot(SlotPosition_t::RIGHT, 0)->toValueSlot()->getFloat();
    for (Node* n : state.nodeList())
        n->stop();
    return value;
}

} // namespace

TEST_F(EditorTest, HundredAndOneEditsKeepTheLastHundredSteps)
{
    Node* n = constant({60, 60});
    for (int i = 1; i <= 101; ++i) {
        state->startUndoRecording();
        state->moveNode(n, QPoint(60, 60 + 6 * i));
        state->stopUndoRecording();
    }
    EXPECT_EQ(history().undoSize(), 100u);
    while (!state->isUndoHistoryEmpty())
        state->undo();
    EXPECT_EQ(n->pos(), QPoint(60, 66));
    EXPECT_EQ(history().redoSize(), 100u);
}

TEST_F(EditorTest, RepeatedMovesInOneStepUndoToTheFirstPosition)
{
    Node* n = constant({60, 60});
    state->startUndoRecording();
    state->startUndoRecording(); // nested: joins the open step
    for (int y : {90, 120, 150})
        state->moveNode(n, QPoint(60, y));
    state->stopUndoRecording();
    ASSERT_EQ(history().undoSize(), 1u);
    EXPECT_EQ(history().lastUndoStep()->size(), 1u);
    state->undo();
    EXPECT_EQ(n->pos(), QPoint(60, 60));
    state->redo();
    EXPECT_EQ(n->pos(), QPoint(60, 150));
    EXPECT_TRUE(state->isRedoHistoryEmpty());
}

TEST_F(EditorTest, AnEmptyStepIsDroppedButEndsRedo)
{
    Node* n = constant({60, 60});
    state->startUndoRecording();
    state->moveNode(n, QPoint(90, 60));
    state->stopUndoRecording();
    state->undo();
    ASSERT_FALSE(state->isRedoHistoryEmpty());
    click(at(n)); // a click opens and closes a step that records nothing
    EXPECT_TRUE(state->isRedoHistoryEmpty());
    EXPECT_TRUE(state->isUndoHistoryEmpty());
}

TEST_F(EditorTest, AFailedUndoEmptiesBothListsAndSaysSo)
{
    constant({60, 60});
    state->startUndoRecording();
    Node* added = constant({120, 60});
    state->stopUndoRecording();
    state->startUndoRecording();
    state->moveNode(added, QPoint(120, 120));
    state->stopUndoRecording();
    state->undo();
    state->removeNode(added); // outside any step: the history still expects the block
    state->undo();
    EXPECT_TRUE(state->isUndoHistoryEmpty());
    EXPECT_TRUE(state->isRedoHistoryEmpty());
    EXPECT_TRUE(status.last().startsWith(QStringLiteral("Undo failed"))) << status.last().toStdString();
}

TEST_F(EditorTest, TheBufferWaitsForAStepToCommitInto)
{
    Node* a = constant({60, 60});
    Node* b = math({240, 60});
    state->startUndoRecording();
    drawNet(out(a), {}, in(b));
    state->stopUndoRecording();
    const unsigned steps = unsigned(history().undoSize());
    state->addModifiedActionToUndoBuffer(state->nets().first());
    state->commitUndoBuffer(); // no step open: nothing to commit into
    EXPECT_TRUE(history().hasBufferedAction());
    EXPECT_EQ(history().undoSize(), steps);
    state->startUndoRecording();
    state->commitUndoBuffer();
    state->stopUndoRecording();
    EXPECT_FALSE(history().hasBufferedAction());
    EXPECT_EQ(history().undoSize(), steps + 1);
}

// Restoring a net puts its snapshot back while the net's later state still feeds the same input;
// the old copy has to leave first, or the input would have two sources and the load would fail.
TEST_F(EditorTest, ARestoredNetReplacesItsOwnLaterStateOnTheSameInput)
{
    Node* a = constant({60, 60});
    Node* b = math({300, 60});
    drawNet(out(a), {}, in(b));
    ASSERT_EQ(state->nets().size(), 1);
    const QStringList before = describe(*state);
    state->startUndoRecording();
    state->addNetPoint(state->nets().first()->lines().first(), QPoint(180, 60));
    state->stopUndoRecording();
    const QStringList after = describe(*state);
    state->undo();
    EXPECT_EQ(describe(*state), before);
    EXPECT_EQ(in(b)->sourceSlot(), out(a));
    state->redo();
    EXPECT_EQ(describe(*state), after);
    EXPECT_FALSE(state->isUndoHistoryEmpty());
}

TEST_F(EditorTest, DeletingABlockWiredToTwoNetsUndoesAndRedoesWhole)
{
    auto* c1 = static_cast<Const*>(constant({60, 60}));
    auto* c2 = static_cast<Const*>(constant({60, 180}));
    Node* m = math({300, 120});
    c1->setValue(6);
    c2->setValue(3);
    drawNet(out(c1), {QPoint(180, 60), QPoint(180, 114)}, in(m, 0));
    drawNet(out(c2), {QPoint(150, 180)}, in(m, 1));
    const QStringList before = describe(*state);
    const float result = runOnce(*state, m);
    const unsigned mId = m->getId();

    click(at(m));
    view->removeSelectedItems();
    const QStringList deleted = describe(*state);
    EXPECT_EQ(state->findNode(mId), nullptr);
    EXPECT_TRUE(state->nets().isEmpty());
    EXPECT_EQ(history().undoSize(), 2u + 1u);

    state->undo();
    EXPECT_EQ(describe(*state), before);
    EXPECT_EQ(runOnce(*state, state->findNode(mId)), result);
    state->redo();
    EXPECT_EQ(describe(*state), deleted);
    state->undo();
    EXPECT_EQ(describe(*state), before);
}

// Every way of editing that makes a net hands it an id no other net has: a program opens only when
// no two of its nets share one. Drawn, continued, cut so that a new net keeps one side, pasted,
// deleted with a block and brought back, the nets are saved and open again as they were.
TEST_F(EditorTest, NetsEditedEveryWayKeepTheirOwnIdsAndTheSavedProgramOpensAlike)
{
    Node* a = constant({60, 60});
    Node* b = math({480, 60});
    Node* c = math({480, 240});
    Node* d = math({480, 420});
    // Drawn from b's input, so that cutting between the corners leaves the side with a's output
    // to a new net, which takes the next id.
    drawNet(in(b), {QPoint(300, 60), QPoint(180, 60)}, out(a));
    ASSERT_EQ(state->nets().size(), 1);
    Net* drawn = state->nets().first();
    ASSERT_EQ(drawn->points().size(), 2);
    NetPoint* nearB = drawn->points().at(0);
    NetPoint* nearA = drawn->points().at(1);
    doubleClick(at(nearA));
    click(QPoint(180, 240));
    click(at(in(c)));
    doubleClick(at(nearB));
    click(QPoint(300, 420));
    click(at(in(d)));
    ASSERT_EQ(state->nets(), QList<Net*>{drawn});
    ASSERT_EQ(drawn->numInputSlots(), 3);
    NetLine* between = nullptr;
    for (NetLine* l : drawn->lines()) {
        if (QSet<NetDock*>{l->startDock(), l->endDock()} == QSet<NetDock*>{nearA, nearB})
            between = l;
    }
    ASSERT_NE(between, nullptr);
    const unsigned drawnId = drawn->id();
    view->clearSelection();
    view->setSelectedNetLine(between, false, false);
    view->removeSelectedItems();
    ASSERT_EQ(state->nets().size(), 1);
    EXPECT_EQ(state->nets().first()->getInputSlots(), QList<Slot*>{in(c)});
    EXPECT_NE(state->nets().first()->id(), drawnId);
    drawNet(out(c), {}, in(b));

    state->selectAll();
    state->copy();
    state->paste();
    ASSERT_EQ(state->nets().size(), 4);
    const unsigned cId = c->getId();
    view->clearSelection();
    view->setSelectedNode(c);
    view->removeSelectedItems();
    ASSERT_EQ(state->nets().size(), 2);
    state->undo();
    state->undo();
    state->redo();

    const QStringList edited = describe(*state, Named::ByPlace);
    ASSERT_EQ(state->nets().size(), 4);
    ASSERT_NE(state->findNode(cId), nullptr);
    QSet<unsigned> netIds;
    for (Net* net : state->nets())
        netIds.insert(net->id());
    EXPECT_EQ(netIds.size(), state->nets().size());

    QTemporaryDir dir;
    state->setFileName(dir.filePath("edited.tsn"), false);
    ASSERT_TRUE(state->save());
    const ProjectFile file(dir.filePath("edited.tsn"));
    State reopened(2);
    ASSERT_TRUE(reopened.load(file.root())) << reopened.loadError().toStdString();
    EXPECT_EQ(describe(reopened, Named::ByPlace), edited);
}
