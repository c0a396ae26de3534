// A person's way through the main window: open an example, move a block, wire two blocks, delete a
// net, undo three times, redo once, save and open the file again.
#include "editorsetup.h"
#include "mainwindow.h"
#include "stateview.h"

#include "blocktypetable.h"
#include "nodes/net.h"
#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "nodes/node/node.h"
#include "nodes/node/nodepixmap.h"
#include "nodes/slots/slot.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"
#include "support/shownwindow.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Turns the sheet into text so that two states can be compared with one EXPECT_EQ: a line for each
// node with its id, name and position, and one for each net with its slots and points. Selection
// is left out, so it never makes two descriptions differ.
QStringList describe(State& state)
{
    QStringList lines;
    for (Node* n : state.nodeList())
        lines << QStringLiteral("node %1 %2 at %3,%4")
                     .arg(n->getId())
                     .arg(n->getDescriptor().getMainName())
                     .arg(n->pos().x())
                     .arg(n->pos().y());
    for (Net* net : state.nets()) {
        QStringList parts{QStringLiteral("net")};
        for (Slot* s : net->getOutputSlots() + net->getInputSlots())
            parts << QStringLiteral("slot %1/%2/%3")
                         .arg(s->getNode()->getId())
                         .arg(s->getDescriptor().side)
                         .arg(s->getDescriptor().index);
        for (NetPoint* p : net->points())
            parts << QStringLiteral("point %1,%2").arg(p->pos().x()).arg(p->pos().y());
        lines << parts.join(QLatin1Char(' '));
    }
    // The order of nodes and nets in their lists must not matter; within a net's line the order of
    // slots and points still counts.
    lines.sort();
    return lines;
}

// Reads the file into a sheet of its own, independent of the window. A failure gives a line that
// describe cannot produce, as its lines start with "node" or "net", so the comparison fails.
QStringList describeFile(const QString& name)
{
    ProjectFile file(name);
    State state(99);
    if (!file.isValid() || !state.load(file.root()))
        return {QStringLiteral("unreadable")};
    return describe(state);
}

} // namespace

// The view stays null until a test has loaded a sheet; screen, click and drag dereference it, so
// they come after that.
class Journey : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerBlockTypes();
        installEditor();
        ASSERT_TRUE(dir.isValid());
        fileName = dir.filePath(QStringLiteral("wiring.tsn"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESVIEW_EXAMPLES "/wiring.tsn"), fileName));
        // QFile::copy takes over the permissions of the source, and a read-only example would make
        // the later save fail.
        QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
        window = std::make_unique<MainWindow>(false, 0, 0);
        window->resize(1200, 900);
        ASSERT_TRUE(showWindow(*window));
    }
    void TearDown() override
    {
        State::stopAll();
        // The window goes while the factories are still set; they are static and would otherwise
        // carry over to the next test.
        window.reset();
        State::setViewFactory({});
        StateBase::setUndoFactory({});
    }

    QPoint screen(QPoint canvas) const { return view->mapFromScene(QPointF(canvas)); }
    void click(QPoint p) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, screen(p)); }
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, screen(from));
        QTest::mouseMove(view->viewport(), screen(to));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, screen(to));
    }
    static QPoint centre(const QGraphicsItem* item) { return item->sceneBoundingRect().center().toPoint(); }

    QTemporaryDir dir;
    QString fileName;
    std::unique_ptr<MainWindow> window;
    StateView* view = nullptr;
};

TEST_F(Journey, EditsUndoneAndRedoneReachTheFile)
{
    ASSERT_EQ(window->load(fileName), 0);
    auto* state = static_cast<State*>(window->currentSheet());
    view = static_cast<StateView*>(state->getStateView());
    ASSERT_NE(view, nullptr);
    const QStringList original = describe(*state);
    Node* b = state->findNode(2);
    Node* divide = state->findNode(4);

    drag(centre(b->pixmapItem()), QPoint(60, 300));
    ASSERT_EQ(b->pos(), QPoint(60, 300));
    const QStringList moved = describe(*state);

    // Three clicks draw the wire: its start at a slot, a bend at (288, 300) and its end at another
    // slot.
    click(centre(b->getSlot(SlotPosition_t::RIGHT, 0)));
    click(QPoint(288, 300));
    click(centre(divide->getSlot(SlotPosition_t::LEFT, 1)));
    ASSERT_EQ(state->nets().size(), 3);

    NetLine* first = state->findNet(1)->lines().first();
    // Halfway along the line, away from whatever lies at its ends.
    click(first->startPoint() + (first->endPoint() - first->startPoint()) / 2);
    ASSERT_EQ(view->selectedNetLines(), QList<NetLine*>{first});
    QTest::keyClick(window.get(), Qt::Key_Delete);
    // One selected line is enough for Delete to remove its whole net: 3 become 2.
    ASSERT_EQ(state->nets().size(), 2);

    // The move, the wire and the deletion are one undo step each, so three undos reach the opened
    // state and one redo brings back the move alone.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(describe(*state), original);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(describe(*state), moved);

    ASSERT_TRUE(window->save(state));
    EXPECT_EQ(describeFile(fileName), moved);
}
