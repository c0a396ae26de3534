/*
 * Opens the main window's File, Edit, View and Window menus and checks which entries are enabled,
 * ticked or listed, first without a program and then with one. A test opens a menu, takes a
 * snapshot of its entries with enabling(), closes it or clicks an entry, and opens it again after
 * changing the program, the selection or the view. The first fixture works with the plain view.
 * The second one installs the editor around the same set-up, so that selection, clipboard and grid
 * have something real behind them.
 */
#include "menus.h"
#include "support/windowfixture.h"

#include "editorsetup.h"
#include "stateview.h"

#include "nodes/net.h"
#include "nodes/netline.h"
#include "nodes/node/node.h"
#include "nodes/slots/slot.h"

#include <QTest>

#include <QMenuBar>

class MenuTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        window->resize(1000, 800);
        showWindow();
    }
    // The keys are the texts with their ampersands, so "&Close" is found and "Close" is not;
    // looking up an absent text with [] gives false. The map is a snapshot and does not follow
    // later changes of the menu.
    static QMap<QString, bool> enabling(QMenu* m)
    {
        QMap<QString, bool> result;
        for (QAction* a : m->actions()) {
            if (!a->isSeparator())
                result[a->text()] = a->isEnabled();
        }
        return result;
    }
};

TEST_F(MenuTest, FileMenuEnabling)
{
    QMenu* file = openMenu({"File"});
    ASSERT_NE(file, nullptr);
    QMap<QString, bool> e = enabling(file);
    EXPECT_FALSE(e["&Close"]);
    EXPECT_FALSE(e["&Print"]);
    EXPECT_FALSE(e["&Properties"]);
    EXPECT_TRUE(e["&Save"]);
    EXPECT_TRUE(e["Save All"]);
    EXPECT_FALSE(menu<FileMenu>()->recentFilesAction()->isEnabled());
    closeMenu(file);
    newProgram();
    file = openMenu({"File"});
    ASSERT_NE(file, nullptr);
    e = enabling(file);
    EXPECT_TRUE(e["&Close"]);
    EXPECT_TRUE(e["&Properties"]);
    closeMenu(file);
}

TEST_F(MenuTest, EditMenuWithoutAViewEnablesOnlyWhatTheSheetAllows)
{
    QMenu* edit = openMenu({"Edit"});
    ASSERT_NE(edit, nullptr);
    // Without a program the whole menu is expected to be off, so no entry is named.
    for (bool on : enabling(edit))
        EXPECT_FALSE(on);
    closeMenu(edit);
    newProgram();
    edit = openMenu({"Edit"});
    ASSERT_NE(edit, nullptr);
    QMap<QString, bool> e = enabling(edit);
    EXPECT_FALSE(e["&Undo"]);
    EXPECT_FALSE(e["Select All"]); // the plain view has no editor
    closeMenu(edit);
    for (bool on : enabling(edit))
        EXPECT_TRUE(on); // keys work while the popup is closed
}

TEST_F(MenuTest, ViewMenuEnablingAndChecks)
{
    QMenu* view = openMenu({"View"});
    ASSERT_NE(view, nullptr);
    QMap<QString, bool> e = enabling(view);
    EXPECT_FALSE(e["Zoom in"]);
    EXPECT_FALSE(e["Show data"]);
    EXPECT_TRUE(e["Toolbar"]);
    closeMenu(view);
    State* s = newProgram();
    // Set on the sheet before the menu opens, so the tick checked below has to come from the
    // sheet's own state. The click then has to switch that state off again.
    s->showSortIndex(true);
    view = openMenu({"View"});
    ASSERT_NE(view, nullptr);
    e = enabling(view);
    EXPECT_TRUE(e["Show data"]);
    EXPECT_TRUE(e["Show sorting"]);
    EXPECT_TRUE(findEntry(view->actions(), "Show sorting")->isChecked());
    clickEntry(view, "Show sorting");
    EXPECT_FALSE(s->hasSortIndex());
}

TEST_F(MenuTest, WindowMenuListsProgramsInIdOrder)
{
    QMenu* windows = openMenu({"Window"});
    ASSERT_NE(windows, nullptr);
    QMap<QString, bool> e = enabling(windows);
    // With no program only the two "Close All" entries remain, both disabled.
    EXPECT_EQ(e.size(), 2);
    EXPECT_FALSE(e["Close All Documents"]);
    EXPECT_FALSE(e["Close All Dialogs"]);
    closeMenu(windows);
    State* first = newProgram();
    newProgram();
    windows = openMenu({"Window"});
    ASSERT_NE(windows, nullptr);
    QStringList entries;
    for (QAction* a : windows->actions()) {
        // Being checkable sets the program entries apart from the rest of this menu. The star
        // marks the ticked one, here the program created last.
        if (a->isCheckable())
            entries << QString("%1%2").arg(a->text()).arg(a->isChecked() ? "*" : "");
    }
    EXPECT_EQ(entries, QStringList({"&1 Unnamed0", "&2 Unnamed1*"}));
    clickEntry(windows, "1 Unnamed0");
    EXPECT_EQ(window->currentSheet(), first);
    // No entry leads past the list, which is built anew each time the menu opens; the guard is all
    // that can be checked of an index beyond it.
    menu<WindowMenu>()->windowsMenuActivated(7);
    EXPECT_EQ(window->currentSheet(), first);
}

// The menus against a real editor.
class EditorMenuTest : public MenuTest
{
protected:
    // The editor goes in before the window is set up and comes out after the window is torn down,
    // so it is there for the window's whole life.
    void SetUp() override
    {
        installEditor();
        MenuTest::SetUp();
    }
    void TearDown() override
    {
        MenuTest::TearDown();
        removeEditor();
    }
};

// With a block selected and nothing copied yet, Copy is on and Paste is off. With only a net line
// selected after the copy it is the other way round, while Cut and Delete work on the line.
TEST_F(EditorMenuTest, EditMenuFollowsTheSelectionAndTheClipboard)
{
    State* s = newProgram();
    auto* view = static_cast<StateView*>(s->getStateView());
    NodeDescriptor constant(6, 0, QString());
    constant.addParentType(NodeType_t::STATENODE);
    Node* block = s->createNode(constant);
    block->move(QPoint(60, 60));
    block->show();
    s->addNode(block);
    view->setSelectedNode(block);

    QMenu* edit = openMenu({"Edit"});
    ASSERT_NE(edit, nullptr);
    QMap<QString, bool> e = enabling(edit);
    EXPECT_TRUE(e["C&opy"]);
    EXPECT_FALSE(e["&Paste"]);
    clickEntry(edit, "Copy");
    EXPECT_FALSE(edit->isVisible());

    NodeDescriptor math(15, 0, QString());
    math.addParentType(NodeType_t::STATENODE);
    Node* divide = s->createNode(math);
    divide->move(QPoint(300, 60));
    divide->show();
    s->addNode(divide);
    // A net is drawn as a person does it: a click on the block's right slot, then one on the other
    // block's left slot. Slot centres are scene coordinates and have to be mapped to the viewport
    // that gets the click.
    for (Slot* slot : {block->getSlot(SlotPosition_t::RIGHT, 0), divide->getSlot(SlotPosition_t::LEFT, 0)})
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(slot->sceneBoundingRect().center()));
    ASSERT_EQ(s->nets().size(), 1);
    Net* net = s->nets().first();
    // The blocks must be deselected first, or Copy could be enabled by them and not by the line.
    view->clearSelection();
    view->setSelectedNetLine(net->lines().first(), false, false);
    edit = openMenu({"Edit"});
    ASSERT_NE(edit, nullptr);
    e = enabling(edit);
    EXPECT_TRUE(e["&Cut"]);
    EXPECT_TRUE(e["Delete"]);
    EXPECT_TRUE(e["Clear selection"]);
    EXPECT_FALSE(e["C&opy"]);
    EXPECT_TRUE(e["&Paste"]);
    closeMenu(edit);
}

TEST_F(EditorMenuTest, ViewMenuGridAndLibraryChecks)
{
    State* s = newProgram();
    auto* view = static_cast<StateView*>(s->getStateView());
    EXPECT_FALSE(view->isGridVisible());
    EXPECT_EQ(view->gridspace(), 2u);
    // Nine clicks are one more than the eight single steps from 2 to 10, and the spacing is still
    // expected to be 10. They also have to show the grid, which was hidden at the start.
    for (int i = 0; i < 9; ++i)
        chooseEntry({"View"}, "Increase grid");
    EXPECT_EQ(view->gridspace(), 10u);
    QMenu* viewMenu = openMenu({"View"});
    ASSERT_NE(viewMenu, nullptr);
    EXPECT_TRUE(findEntry(viewMenu->actions(), "Show grid")->isChecked());
    clickEntry(viewMenu, "Show grid");
    EXPECT_FALSE(view->isGridVisible());

    ASSERT_TRUE(window->paletteDock()->isVisible());
    // Closed directly and not through the menu, so the entry has to pick up the dock's state when
    // the menu opens.
    window->paletteDock()->close();
    viewMenu = openMenu({"View"});
    ASSERT_NE(viewMenu, nullptr);
    EXPECT_FALSE(findEntry(viewMenu->actions(), "Library")->isChecked());
    clickEntry(viewMenu, "Library");
    EXPECT_TRUE(window->paletteDock()->isVisible());
}
