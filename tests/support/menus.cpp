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

// A person's hand glides onto an entry, the pointer reporting many small moves, and then clicks.
// Qt 6.8's menu takes a release only from a pointer that moved far from where it was when the menu
// opened, or moved often: where the process has seen no pointer yet, that place is unknown and only
// the count of moves tells, so the pointer crosses the entry in several steps before the click.
void pointAndClick(QWidget* widget, QRect entry)
{
    constexpr int steps = 8;
    const QPoint from(entry.left() + 1, entry.center().y()), to = entry.center();
    for (int i = 0; i <= steps; ++i)
        QTest::mouseMove(widget, from + (to - from) * i / steps);
    QTest::mouseClick(widget, Qt::LeftButton, {}, to);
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
    pointAndClick(bar, bar->actionGeometry(title));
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
        pointAndClick(open, open->actionGeometry(entry));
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
    pointAndClick(menu, menu->actionGeometry(entry));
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
