#include "support/menus.h"

#include "support/modal.h"
#include "support/waitfor.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

QString entryName(const QAction* action)
{
    return withoutShortcutMarks(action->text().section(QLatin1Char('\t'), 0, 0));
}

QString withoutShortcutMarks(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i; // "&&" shows one "&"; "&x" shows the x underlined
        shown += text.at(i);
    }
    return shown;
}

namespace {

// A person points at an entry before pressing it. Qt's menu takes a release only from a mouse that
// has moved since the menu opened (Qt 6.8 counts from where the pointer last was, and a click
// alone does not move it), so the pointer goes there first, as the hand does.
void pointAndClick(QWidget* widget, QPoint at)
{
    QTest::mouseMove(widget, at);
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

} // namespace

QAction* findEntry(const QList<QAction*>& actions, const QString& name)
{
    for (QAction* a : actions) {
        if (!a->isSeparator() && entryName(a) == name)
            return a;
    }
    return nullptr;
}

QMenu* openMenu(QMainWindow& window, const QStringList& path)
{
    if (!window.isVisible()) {
        ADD_FAILURE() << "the window is not shown";
        return nullptr;
    }
    QMenuBar* bar = window.menuBar();
    QAction* title = findEntry(bar->actions(), path.value(0));
    if (!title || !title->menu()) {
        ADD_FAILURE() << "no menu " << path.value(0).toStdString();
        return nullptr;
    }
    pointAndClick(bar, bar->actionGeometry(title).center());
    QMenu* open = title->menu();
    for (int i = 1;; ++i) {
        // A submenu opens after a short delay, and only then has a window to wait for.
        if (!TestWait::waitFor([open] { return open->isVisible(); }) || !TestWait::windowExposed(open)) {
            ADD_FAILURE() << "menu " << path.mid(0, i).join(" > ").toStdString() << " did not open";
            return nullptr;
        }
        if (i == path.size())
            return open;
        QAction* entry = findEntry(open->actions(), path.at(i));
        if (!entry || !entry->menu()) {
            ADD_FAILURE() << "no submenu " << path.at(i).toStdString();
            return nullptr;
        }
        pointAndClick(open, open->actionGeometry(entry).center());
        open = entry->menu();
    }
}

void clickEntry(QMenu* menu, const QString& name)
{
    QAction* entry = menu ? findEntry(menu->actions(), name) : nullptr;
    if (!entry) {
        ADD_FAILURE() << "no entry " << name.toStdString();
        return;
    }
    pointAndClick(menu, menu->actionGeometry(entry).center());
}

void chooseEntry(QMainWindow& window, const QStringList& path, const QString& name)
{
    if (QMenu* open = openMenu(window, path))
        clickEntry(open, name);
}

void closeMenu(QMainWindow& window, QMenu* menu)
{
    if (!menu)
        return;
    QTest::keyClick(menu, Qt::Key_Escape);
    // Escape leaves the bar highlighting the menu's title, waiting for keys; whether it also took
    // the focus depends on whether the window was active, so the highlight is what is asked.
    if (window.menuBar()->activeAction())
        QTest::keyClick(window.menuBar(), Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(window.menuBar()->activeAction(), nullptr) << "the menu bar still highlights a title";
}

void chooseFromContextMenu(const std::function<void()>& open, const QString& name)
{
    PendingAnswer choice = answerNextPopup([name](QMenu* menu) {
        if (findEntry(menu->actions(), name)) {
            clickEntry(menu, name);
        } else {
            ADD_FAILURE() << "no entry " << name.toStdString();
            menu->close();
        }
    });
    open();
    // A menu shown without its own event loop comes after the call.
    EXPECT_TRUE(TestWait::waitFor([&choice] { return choice.answered(); })) << "no context menu came";
    choice.withdraw();
}
