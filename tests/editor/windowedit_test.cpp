// Editing in the main window at its default size: Shift moves, Undo while a drag is still held,
// data tips on a block that Undo brings back, the constants table beside the dialogs, and names
// that the saved program loads again.
#include "mainwindow.h"
#include "stateview.h"
#include "support/shownwindowfixture.h"

#include "constview.h"
#include "nodedialog.h"
#include "settingswidget.h"
#include "support/blockdialog.h"
#include "support/controls.h"

#include "blocktypetable.h"
#include "nodes/node/node.h"
#include "nodes/node/nodepixmap.h"
#include "nodes/slots/slot.h"
#include "nodes/statenode.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"
#include "support/waitfor.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class WindowEdit : public ShownWindowFixture
{
protected:
    void click(QPoint p) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, screen(p)); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(view->viewport(), k, m); }
    // Replaces the text of the focused line edit by typing it or by pasting it.
    static void enter(QLineEdit* edit, const QString& text, bool paste)
    {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(edit, text);
        }
    }
    // Ctrl+S into a file of the test's own, then the file opened again in a tab of its own.
    State* saveAndReopen()
    {
        const QString fileName = dir.filePath(QStringLiteral("names.tsn"));
        state->setFileName(fileName, false);
        key(Qt::Key_S, Qt::ControlModifier);
        if (!QFileInfo::exists(fileName) || !window->removeState(state))
            return nullptr;
        state = nullptr;
        QString reason;
        EXPECT_EQ(window->load(fileName, &reason), 0) << reason.toStdString();
        return static_cast<State*>(window->currentSheet());
    }

    // Opens the block's dialog with a double click and shows its name page; null fields when the
    // dialog, the page or its Apply button does not come.
    struct NamePage
    {
        SettingsWidget* page = nullptr;
        QPushButton* apply = nullptr;
    };
    NamePage openNamePage(Node* n)
    {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, screen(centre(n)));
        NodeDialog* dialog = nullptr;
        if (!TestWait::waitFor([&] {
                dialog = qobject_cast<NodeDialog*>(static_cast<StateNode*>(n)->dialog());
                return dialog && dialog->isVisible();
            })
            || dialog->buttonPages().indexOf(2) < 0)
            return {};
        showPage(dialog, 2);
        NamePage found{static_cast<SettingsWidget*>(dialog->page(2)), nullptr};
        if (!found.page->isVisible())
            return {};
        for (auto* b : found.page->findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("Apply"))
                found.apply = b;
        }
        return found;
    }

    QTemporaryDir dir;
};

// Each arrow key with Shift moves ten grid steps in one undo step; with Control as well, the view
// scrolls along.
TEST_F(WindowEdit, ShiftMovesTheSelectionTenStepsInOneUndoStep)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint offset;
        bool scrolls;
    };
    const Case cases[] = {
        {Qt::Key_Right, Qt::ShiftModifier, {60, 0}, false},
        {Qt::Key_Down, Qt::ShiftModifier, {0, 60}, false},
        {Qt::Key_Left, Qt::ShiftModifier, {-60, 0}, false},
        {Qt::Key_Up, Qt::ShiftModifier, {0, -60}, false},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, {60, 0}, true},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, {0, 60}, true},
        {Qt::Key_Right, Qt::NoModifier, {6, 0}, false},
    };
    Node* n = block(15, {300, 180});
    click(centre(n));
    ASSERT_EQ(view->selectedNodes(), QList<Node*>{n});
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(int(c.modifiers) | c.key).toString().toStdString());
        const QPoint before = n->pos();
        const QPoint scroll(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
        key(c.key, c.modifiers);
        EXPECT_EQ(n->pos(), before + c.offset);
        const QPoint scrolled =
            QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()) - scroll;
        EXPECT_EQ(scrolled, c.scrolls ? c.offset : QPoint()) << "the view scrolls only with Control";
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(n->pos(), before) << "one step";
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(n->pos(), before + c.offset);
    }
}

// Undo pressed while the mouse still holds a dragged block ends the drag first: what the drag
// moved is undone, the rest of the gesture moves nothing, and Redo brings the move back.
TEST_F(WindowEdit, UndoDuringAHeldDragLeavesEveryPositionUndoable)
{
    Node* n = block(15, {300, 300});
    const QPoint start = n->pos();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, screen(centre(n)));
    QTest::mouseMove(view->viewport(), screen(centre(n) + QPoint(60, 0)));
    const QPoint dragged = n->pos();
    ASSERT_NE(dragged, start);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(n->pos(), start);
    QTest::mouseMove(view->viewport(), screen(centre(n) + QPoint(120, 60)));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, screen(centre(n) + QPoint(120, 60)));
    EXPECT_EQ(n->pos(), start) << "the rest of the gesture moved nothing unrecorded";
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(n->pos(), dragged);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(n->pos(), start);
}

// With the program's data tips on, a deleted block that Undo brings back shows its tips.
TEST_F(WindowEdit, ABlockBroughtBackByUndoShowsItsDataTips)
{
    Node* n = block(15, {300, 300});
    const unsigned id = n->getId();
    key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(state->hasDatatips());
    ASSERT_TRUE(n->getSlot(SlotPosition_t::RIGHT, 0)->datatipShown());
    click(centre(n));
    key(Qt::Key_Delete);
    ASSERT_EQ(state->findNode(id), nullptr);
    key(Qt::Key_Z, Qt::ControlModifier);
    Node* back = state->findNode(id);
    ASSERT_NE(back, nullptr);
    for (Slot* s : {back->getSlot(SlotPosition_t::LEFT, 0), back->getSlot(SlotPosition_t::RIGHT, 0)})
        EXPECT_TRUE(s->datatipShown());
}

// The constants table shows a new constant's name and a long typed value whole, beside the dialog
// area, without scrolling sideways.
TEST_F(WindowEdit, TheConstantsTableShowsNamesAndValuesWhole)
{
    Node* c = block(6, {60, 60});
    auto* t = static_cast<ConstView*>(state->constView());
    ASSERT_EQ(t->item(0, 0)->text(), c->getDescriptor().getMainName());
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(0, 1)).center());
    QTest::keyClicks(t, QStringLiteral("-"));
    auto* editor = t->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("12345.678901"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor hands its text over queued
    ASSERT_EQ(t->item(0, 1)->text(), QStringLiteral("-12345.678901"));
    for (int column : {0, 1}) {
        SCOPED_TRACE(column);
        EXPECT_GE(t->columnWidth(column), static_cast<QAbstractItemView*>(t)->sizeHintForColumn(column))
            << "the text is not cut";
        EXPECT_LE(t->columnViewportPosition(column) + t->columnWidth(column), t->viewport()->width())
            << "nor hidden beyond the pane";
    }
    EXPECT_FALSE(t->horizontalScrollBar()->isVisible());
}

// A name typed or pasted into the constants table is cut where a project file's name ends, so the
// saved program opens again. However long, it leaves the columns and the pane as wide as they
// were: the table elides it and shows it whole as the cell's tooltip.
TEST_F(WindowEdit, ALongConstantNameIsCutToWhatLoadsAndLeavesThePaneItsWidth)
{
    Node* c = block(6, {60, 60});
    auto* t = static_cast<ConstView*>(state->constView());
    auto* pane = qobject_cast<QSplitter*>(t->parentWidget());
    ASSERT_NE(pane, nullptr);
    QCoreApplication::processEvents();
    const QList<int> panes = pane->sizes();
    const QList<int> columns = {t->columnWidth(0), t->columnWidth(1)};
    const QString kept(ProjectFile::MAXNAME, 'p');
    for (bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "pasted" : "typed");
        const QString text(ProjectFile::MAXNAME + 44, paste ? 'p' : 't');
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(0, 0)).center());
        QTest::keyClick(t, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        enter(editor, text, paste);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor hands its text over queued
        EXPECT_EQ(c->getDescriptor().getMainName().toStdString(), text.left(ProjectFile::MAXNAME).toStdString());
        EXPECT_EQ(t->item(0, 0)->text().toStdString(), text.left(ProjectFile::MAXNAME).toStdString());
        EXPECT_EQ(QList<int>({t->columnWidth(0), t->columnWidth(1)}), columns);
        EXPECT_EQ(pane->sizes(), panes);
    }
    EXPECT_EQ(toolTipAt(t->viewport(), t->visualItemRect(t->item(0, 0)).center()).remove(QLatin1Char('\n')).toStdString(),
              kept.toStdString());

    State* loaded = saveAndReopen();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->constNodes().size(), 1);
    EXPECT_EQ(loaded->constNodes().first()->getDescriptor().getMainName().toStdString(), kept.toStdString());
}

// The same cut on a block dialog's name page, typed or pasted, then applied.
TEST_F(WindowEdit, ALongNameOnTheDialogsNamePageIsCutToWhatLoads)
{
    Node* n = block(15, {300, 180});
    const auto [page, apply] = openNamePage(n);
    ASSERT_NE(apply, nullptr);
    const QString kept(ProjectFile::MAXNAME, 'p');
    for (bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "pasted" : "typed");
        const QString text(ProjectFile::MAXNAME + 44, paste ? 'p' : 't');
        QTest::mouseClick(page->nameEdit(), Qt::LeftButton);
        enter(page->nameEdit(), text, paste);
        QTest::mouseClick(apply, Qt::LeftButton);
        EXPECT_EQ(n->getDescriptor().getMainName().toStdString(), text.left(ProjectFile::MAXNAME).toStdString());
    }

    State* loaded = saveAndReopen();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->nodeList().size(), 1);
    EXPECT_EQ(loaded->nodeList().first()->getDescriptor().getMainName().toStdString(), kept.toStdString());
}

// A typed value widens its column up to twice its least width and is elided beyond; when its
// block goes, the column narrows back once the deletion is done.
TEST_F(WindowEdit, TheValueColumnFollowsTypedValuesWithinItsShare)
{
    Node* c = block(6, {60, 60});
    auto* t = static_cast<ConstView*>(state->constView());
    QCoreApplication::processEvents();
    const int least = t->columnWidth(1);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(0, 1)).center());
    QTest::keyClick(t, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    enter(editor, QStringLiteral("0.000000000000000000000000000000123456789"), false);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor hands its text over queued
    EXPECT_EQ(t->columnWidth(1), 2 * least);

    click(centre(c));
    key(Qt::Key_Delete);
    ASSERT_EQ(t->rowCount(), 0);
    EXPECT_TRUE(TestWait::waitFor([&] { return t->columnWidth(1) == least; }));
}

// A line break or a tab pasted into a name, in the constants table or on a dialog's name page,
// becomes a space (a CR LF pair one space): the name stays on one line on the canvas and in the
// saved program. A name that a file gives with a line break loads as it is.
TEST_F(WindowEdit, LineBreaksAndTabsInAPastedNameBecomeSpaces)
{
    const struct
    {
        const char* pasted;
        const char* kept;
    } cases[] = {{"one\r\ntwo\rthree", "one two three"}, {"x\u2029y", "x y"}, {"a\nb\tc", "a b c"}};
    Node* c = block(6, {60, 60});
    Node* n = block(15, {300, 180});
    Node* given = block(15, {300, 400});
    given->setMainName(QStringLiteral("from\nfile"));

    auto* t = static_cast<ConstView*>(state->constView());
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kept);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(0, 0)).center());
        QTest::keyClick(t, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        enter(editor, QString::fromUtf8(k.pasted), true);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor hands its text over queued
        EXPECT_EQ(c->getDescriptor().getMainName().toStdString(), k.kept);
    }

    const auto [page, apply] = openNamePage(n);
    ASSERT_NE(apply, nullptr);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kept);
        QTest::mouseClick(page->nameEdit(), Qt::LeftButton);
        enter(page->nameEdit(), QString::fromUtf8(k.pasted), true);
        EXPECT_EQ(page->nameEdit()->text().toStdString(), k.kept) << "the field shows one line";
        QTest::mouseClick(apply, Qt::LeftButton);
        EXPECT_EQ(n->getDescriptor().getMainName().toStdString(), k.kept);
    }

    State* loaded = saveAndReopen();
    ASSERT_NE(loaded, nullptr);
    QStringList names;
    for (Node* block : loaded->nodeList())
        names << block->getDescriptor().getMainName();
    names.sort();
    EXPECT_EQ(names, QStringList({"a b c", "a b c", "from\nfile"}));
}
