// The support library's menu answers: each leaves the window as a person's keys and clicks do.
#include "support/menus.h"
#include "support/shownwindow.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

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
