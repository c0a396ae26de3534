// The support library's menu answers: each leaves the window as a person's keys and clicks do.
#include "support/menus.h"
#include "support/shownwindow.h"
#include "support/waitfor.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

// Whether the window was still active when the menu closed depends on the window system; either way
// the bar must not be left highlighting a title, which would take the window's next keys.
TEST(MenuAnswers, ClosingAMenuLeavesTheBarWhetherOrNotTheWindowIsActive)
{
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "window active" : "another window active");
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Open"));
        QWidget other;
        window.show();
        ASSERT_TRUE(showWindow(active ? window : other));
        QMenu* file = openMenu(window, {"File"});
        ASSERT_NE(file, nullptr);
        closeMenu(window, file);
        EXPECT_EQ(window.menuBar()->activeAction(), nullptr);
    }
}

namespace {

// Opens its menu on a right press, as the program's drawing areas do.
class RightClickMenuArea : public QWidget
{
public:
    QMenu menu;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton)
            menu.exec(event->globalPosition().toPoint());
    }
};

} // namespace

// An entry, one in a submenu and one of a context menu are chosen by the clicks a person makes, and
// the menus close behind the choice. Qt's menus take a click only from a mouse that has moved since
// they opened, onto the entry: a click at a spot the pointer jumped to does nothing on Qt 6.8.
TEST(MenuAnswers, EntriesAreChosenByMouseInMenusSubmenusAndContextMenus)
{
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QStringList chosen;
    const auto add = [&chosen](QMenu* menu, const QString& text) {
        QAction* action = menu->addAction(text);
        QObject::connect(action, &QAction::triggered, [&chosen, action] { chosen << entryName(action); });
    };
    add(file, QStringLiteral("&Open"));
    add(file, QStringLiteral("&Save\tCtrl+S"));
    file->addSeparator();
    QMenu* recent = file->addMenu(QStringLiteral("&Recent"));
    add(recent, QStringLiteral("one.tsn"));
    add(recent, QStringLiteral("two.tsn"));
    auto* area = new RightClickMenuArea;
    window.setCentralWidget(area);
    add(&area->menu, QStringLiteral("Add"));
    add(&area->menu, QStringLiteral("Remove"));
    window.resize(400, 300);
    ASSERT_TRUE(showWindow(window));

    const struct
    {
        QStringList path;
        QString entry;
    } choices[] = {{{"File"}, "Open"}, {{"File"}, "Save"}, {{"File", "Recent"}, "two.tsn"}, {{"File", "Recent"}, "one.tsn"}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.entry.toStdString());
        chosen.clear();
        chooseEntry(window, c.path, c.entry);
        EXPECT_EQ(chosen.join('|').toStdString(), c.entry.toStdString());
        EXPECT_TRUE(TestWait::waitFor([&] { return !file->isVisible() && !recent->isVisible(); }))
            << "a menu stayed open";
    }

    chosen.clear();
    chooseFromContextMenu([area] { QTest::mouseClick(area, Qt::RightButton, {}, area->rect().center()); },
                          QStringLiteral("Remove"));
    EXPECT_EQ(chosen.join('|').toStdString(), "Remove");
}
