#include "menus.h"
#include "windowfixture.h"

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
    template <typename T>
    T* menu() const
    {
        for (QAction* a : window->menuBar()->actions()) {
            if (auto* m = qobject_cast<T*>(a->menu()))
                return m;
        }
        return nullptr;
    }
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
    FileMenu* file = menu<FileMenu>();
    ASSERT_NE(file, nullptr);
    file->aboutToShow_Slot();
    QMap<QString, bool> e = enabling(file);
    EXPECT_FALSE(e["&Close"]);
    EXPECT_FALSE(e["&Print"]);
    EXPECT_FALSE(e["&Properties"]);
    EXPECT_TRUE(e["&Save"]);
    EXPECT_TRUE(e["Save All"]);
    EXPECT_FALSE(file->recentFilesAction()->isEnabled());
    newProgram();
    file->aboutToShow_Slot();
    e = enabling(file);
    EXPECT_TRUE(e["&Close"]);
    EXPECT_TRUE(e["&Properties"]);
}

TEST_F(MenuTest, EditMenuWithoutAViewEnablesOnlyWhatTheSheetAllows)
{
    EditMenu* edit = menu<EditMenu>();
    ASSERT_NE(edit, nullptr);
    edit->aboutToShow_Slot();
    for (bool on : enabling(edit))
        EXPECT_FALSE(on);
    newProgram();
    edit->aboutToShow_Slot();
    QMap<QString, bool> e = enabling(edit);
    EXPECT_FALSE(e["&Undo"]);
    EXPECT_FALSE(e["Select All"]); // the plain view has no editor
    edit->aboutToHide_Slot();
    for (bool on : enabling(edit))
        EXPECT_TRUE(on); // keys work while the popup is closed
}

TEST_F(MenuTest, ViewMenuEnablingAndChecks)
{
    ViewMenu* view = menu<ViewMenu>();
    ASSERT_NE(view, nullptr);
    view->aboutToShow_Slot();
    QMap<QString, bool> e = enabling(view);
    EXPECT_FALSE(e["Zoom in"]);
    EXPECT_FALSE(e["Show data"]);
    EXPECT_TRUE(e["Toolbar"]);
    State* s = newProgram();
    s->showSortIndex(true);
    view->aboutToShow_Slot();
    e = enabling(view);
    EXPECT_TRUE(e["Show data"]);
    EXPECT_TRUE(e["Show sorting"]);
    for (QAction* a : view->actions()) {
        if (a->text() != "Show sorting")
            continue;
        EXPECT_TRUE(a->isChecked());
        a->trigger();
    }
    EXPECT_FALSE(s->hasSortIndex());
}

TEST_F(MenuTest, WindowMenuListsProgramsInIdOrder)
{
    WindowMenu* windows = menu<WindowMenu>();
    ASSERT_NE(windows, nullptr);
    windows->aboutToShow_Slot();
    QMap<QString, bool> e = enabling(windows);
    EXPECT_EQ(e.size(), 2);
    EXPECT_FALSE(e["Close All Documents"]);
    EXPECT_FALSE(e["Close All Dialogs"]);
    State* first = newProgram();
    newProgram();
    windows->aboutToShow_Slot();
    QStringList entries;
    for (QAction* a : windows->actions()) {
        if (a->isCheckable())
            entries << QString("%1%2").arg(a->text()).arg(a->isChecked() ? "*" : "");
    }
    EXPECT_EQ(entries, QStringList({"&1 Unnamed0", "&2 Unnamed1*"}));
    windows->windowsMenuActivated(0);
    EXPECT_EQ(window->currentSheet(), first);
    windows->windowsMenuActivated(7); // out of range: nothing
    EXPECT_EQ(window->currentSheet(), first);
}

// The menus against a real editor.
class EditorMenuTest : public MenuTest
{
protected:
    void SetUp() override
    {
        installEditor();
        MenuTest::SetUp();
    }
    void TearDown() override
    {
        MenuTest::TearDown();
        State::setViewFactory({});
        StateChart::setViewFactory({});
        StateBase::setUndoFactory({});
    }
    QAction* action(QMenu* m, const QString& text) const
    {
        for (QAction* a : m->actions()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }
};

TEST_F(EditorMenuTest, EditMenuFollowsTheSelectionAndTheClipboard)
{
    EditMenu* edit = menu<EditMenu>();
    State* s = newProgram();
    auto* view = static_cast<StateView*>(s->getStateView());
    NodeDescriptor constant(6, 0, QString());
    constant.addParentType(NodeType_t::STATENODE);
    Node* block = s->createNode(constant);
    block->move(QPoint(60, 60));
    block->show();
    s->addNode(block);
    view->setSelectedNode(block);

    edit->aboutToShow_Slot();
    QMap<QString, bool> e = enabling(edit);
    EXPECT_TRUE(e["C&opy"]);
    EXPECT_FALSE(e["&Paste"]);
    action(edit, "C&opy")->trigger();
    edit->aboutToHide_Slot();

    NodeDescriptor math(15, 0, QString());
    math.addParentType(NodeType_t::STATENODE);
    Node* divide = s->createNode(math);
    divide->move(QPoint(300, 60));
    divide->show();
    s->addNode(divide);
    window->resize(1000, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (Slot* slot : {block->getSlot(SlotPosition_t::RIGHT, 0), divide->getSlot(SlotPosition_t::LEFT, 0)})
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(slot->sceneBoundingRect().center()));
    ASSERT_EQ(s->nets().size(), 1);
    Net* net = s->nets().first();
    view->clearSelection();
    view->setSelectedNetLine(net->lines().first(), false, false);
    edit->aboutToShow_Slot();
    e = enabling(edit);
    EXPECT_TRUE(e["&Cut"]);
    EXPECT_TRUE(e["Delete"]);
    EXPECT_TRUE(e["Clear selection"]);
    EXPECT_FALSE(e["C&opy"]);
    EXPECT_TRUE(e["&Paste"]);
}

TEST_F(EditorMenuTest, ViewMenuGridAndLibraryChecks)
{
    ViewMenu* viewMenu = menu<ViewMenu>();
    State* s = newProgram();
    auto* view = static_cast<StateView*>(s->getStateView());
    EXPECT_FALSE(view->isGridVisible());
    EXPECT_EQ(view->gridspace(), 2u);
    for (int i = 0; i < 9; ++i)
        action(viewMenu, "Increase grid")->trigger();
    EXPECT_EQ(view->gridspace(), 10u);
    viewMenu->aboutToShow_Slot();
    EXPECT_TRUE(action(viewMenu, "Show grid")->isChecked());
    viewMenu->aboutToHide_Slot();
    action(viewMenu, "Show grid")->trigger();
    EXPECT_FALSE(view->isGridVisible());

    window->show();
    ASSERT_TRUE(window->paletteDock()->isVisible());
    window->paletteDock()->close();
    viewMenu->aboutToShow_Slot();
    EXPECT_FALSE(action(viewMenu, "Library")->isChecked());
    viewMenu->aboutToHide_Slot();
    action(viewMenu, "Library")->trigger();
    EXPECT_TRUE(window->paletteDock()->isVisible());
}
