// A flow-control program in the real editor: transitions drawn with the mouse, elements moved and
// deleted, and the double click that opens a program block's program.
#include "support/editorfixture.h"

#include "core/shellhooks.h"
#include "nodes/chart/start.h"
#include "nodes/chart/stateblock.h"
#include "nodes/chart/sync.h"
#include "sheet/statechart.h"
#include "sheet/statemanager.h"

namespace {

// Stands in for the shell while a test has it installed. It keeps the sheets in the order they
// were activated, so comparing the whole list also catches a sheet activated twice; status texts
// are dropped.
class ActivationRecorder : public ShellHooks
{
public:
    void setStatusText(const QString&) override {}
    void setActiveSheet(StateBase* sheet) override { activated << sheet; }
    QList<StateBase*> activated;
};

} // namespace

class ChartEditTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        chart = std::make_unique<StateChart>(nullptr, 2);
        chart->createView(&host)->resize(1000, 800);
        // The inherited view is pointed at the chart's own view, which the tests then send their
        // keys and selections to. A test that replaces the chart has to set it again, or it would
        // still point at the view of the old one.
        view = static_cast<StateView*>(chart->getStateView());
        chart->setCreated();
    }
    void TearDown() override
    {
        // The chart goes first, while the host its view was created on still stands.
        chart.reset();
        // The factory is set on the class and not on this chart, so it would outlast the test.
        StateChart::setViewFactory({});
        EditorTest::TearDown();
    }
    Node* element(const NodeDescriptor& d, QPoint at)
    {
        Node* node = chart->createNode(d);
        node->move(at);
        node->show();
        chart->addNode(node);
        return node;
    }
    // The cast is unchecked: it relies on the chart's history being an UndoHistory.
    UndoHistory& chartHistory() { return *static_cast<UndoHistory*>(chart->undoHistory()); }

    std::unique_ptr<StateChart> chart;
};

TEST_F(ChartEditTest, TransitionsJoinManyOutputsToAnInputButNeverTwice)
{
    Node* s1 = element(Start::descriptor(), {90, 90});
    Node* s2 = element(Start::descriptor(), {90, 300});
    Node* join = element(Sync::descriptor(), {390, 210});
    drawNet(out(s1), {}, in(join));
    drawNet(out(s2), {}, in(join)); // a second net into a transition input is welcome
    ASSERT_EQ(chart->nets().size(), 2);
    EXPECT_TRUE(out(s2)->isConnectedTo(in(join)));

    // Emptied so that the message looked for below can only come from the repeated connection.
    status.texts.clear();
    drawNet(out(s1), {}, in(join));
    EXPECT_TRUE(status.texts.contains("Connection denied: Double connection.")) << status.texts.join('|').toStdString();
    // Escape gives up the refused drawing, so the count below is of finished nets: still the two
    // from before.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(chart->nets().size(), 2);
}

TEST_F(ChartEditTest, MovesRecordNoUndoButDeletionIsUndone)
{
    Node* s = element(Start::descriptor(), {90, 90});
    Node* join = element(Sync::descriptor() + Sync::OR, {390, 210});
    drawNet(out(s), {}, in(join));
    // Creating and wiring the elements may have left steps; without them, an empty history after
    // the drag speaks for the move alone.
    chartHistory().clear();

    drag(at(join), at(join) + QPoint(60, 60));
    // Shows that the drag really moved the element, since the check on the history would pass for
    // a drag that missed it. Where it landed is left open.
    EXPECT_NE(join->pos(), QPoint(390, 210));
    EXPECT_TRUE(chart->isUndoHistoryEmpty());

    click(at(join));
    view->removeSelectedItems();
    ASSERT_EQ(chart->nodeList().size(), 1);
    EXPECT_TRUE(chart->nets().isEmpty());
    chart->undo();
    ASSERT_EQ(chart->nodeList().size(), 2);
    // The restored element is fetched from the list again instead of through join, which named the
    // deleted one. It is expected in front of s, which stayed in the chart all along.
    Node* back = chart->nodeList().first();
    EXPECT_EQ(back->getDescriptor().getSubType(), Sync::OR);
    EXPECT_TRUE(out(s)->isConnectedTo(in(back)));
}

TEST_F(ChartEditTest, DoubleClickOnAProgramBlockOpensItsProgram)
{
    StateManager registry(nullptr, nullptr);
    State* program = registry.createState(nullptr);
    // Replaces the chart from SetUp with one that knows the registry, as the block holds only the
    // program's id and the program has to be found by it.
    chart = std::make_unique<StateChart>(&registry, 5);
    chart->createView(&host)->resize(1000, 800);
    view = static_cast<StateView*>(chart->getStateView());
    NodeDescriptor d = StateBlock::descriptor();
    d.addData(int(program->getId()));
    Node* block = element(d, {200, 200});
    ActivationRecorder shell;
    ShellHooks::install(&shell);
    doubleClick(at(block));
    ShellHooks::install(nullptr);
    EXPECT_EQ(shell.activated, QList<StateBase*>{program});
    // The chart is a member and would outlive the local registry it points to, so it is destroyed
    // here. Then the program is taken out of the registry before it is deleted, so that the
    // registry keeps no pointer to it.
    chart.reset();
    registry.removeStateBase(program);
    delete program;
}

TEST_F(ChartEditTest, CopiedElementsAndTheirTransitionPasteIntoTheChart)
{
    Node* s = element(Start::descriptor(), {90, 90});
    Node* join = element(Sync::descriptor() + Sync::OR, {390, 210});
    drawNet(out(s), {}, in(join));
    chart->selectAll();
    chart->copy();
    ASSERT_FALSE(chart->isClipboardEmpty());
    chart->paste();
    ASSERT_EQ(chart->nodeList().size(), 4);
    ASSERT_EQ(chart->nets().size(), 2);
    const Net* copy = chart->nets().last();
    ASSERT_EQ(copy->getOutputSlots().size(), 1);
    ASSERT_EQ(copy->getInputSlots().size(), 1);
    // The pasted net has to join the two copies; one tied to the original elements would give the
    // same counts.
    EXPECT_NE(copy->getOutputSlots().first()->getNode(), s);
    EXPECT_NE(copy->getInputSlots().first()->getNode(), join);
    chart->undo();
    EXPECT_EQ(chart->nodeList().size(), 2);
}
