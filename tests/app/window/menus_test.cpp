#include "menus.h"
#include "windowfixture.h"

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
    EXPECT_FALSE(e["Select All"]);  // the plain view has no editor
    edit->aboutToHide_Slot();
    for (bool on : enabling(edit))
        EXPECT_TRUE(on);  // keys work while the popup is closed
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
    windows->windowsMenuActivated(7);  // out of range: nothing
    EXPECT_EQ(window->currentSheet(), first);
}
