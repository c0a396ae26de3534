#pragma once

// What a person does with the shown main window and reads off it: menus opened with the mouse and
// walked with the keys, file names typed into the file dialog, the texts of the tabs and of the
// Window menu.
#include "centralwidget.h"
#include "clocktabbar.h"
#include "mainwindow.h"
#include "tabbar.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

// Shows the window and makes it the active one, so that its shortcuts take keys.
inline bool showActive(MainWindow& window)
{
    window.resize(1024, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    // Keys go to the window's shortcuts, not to a text field that happens to hold the focus.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    return true;
}

// A key pressed on the window, made active first: a window manager gives the window back the
// activation when a dialog or menu over it closes, which the test platform leaves to us.
inline void pressOnWindow(MainWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, key, modifiers);
}

// Opens the menu bar's menu of that title with a click; null when there is none.
inline QMenu* openMenu(MainWindow& window, const QString& title)
{
    QMenuBar* bar = window.menuBar();
    for (QAction* a : bar->actions()) {
        if (a->text() == title) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(a).center());
            if (!QTest::qWaitForWindowExposed(a->menu()))
                return nullptr;
            return a->menu();
        }
    }
    return nullptr;
}

// Walks an open menu with Down to the entry of that text and presses Return. A modal dialog the
// entry opens runs inside this call.
inline void chooseEntry(QMenu* menu, const QString& text)
{
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    for (int i = 0; i <= actions.size() && (!menu->activeAction() || menu->activeAction()->text() != text); ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_NE(menu->activeAction(), nullptr) << text.toStdString();
    ASSERT_EQ(menu->activeAction()->text(), text);
    QTest::keyClick(menu, Qt::Key_Return);
}

// Types the name into the file dialog's name field and presses Return. The dialog comes up as
// the active window, as a window manager shows it.
inline void typeFileName(QWidget* dialog, const QString& name)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The tabs' texts in their order, joined by "|".
inline std::string shownTabs(MainWindow& window)
{
    QStringList texts;
    ClockTabBar* strip = window.centralArea()->tabBar()->strip();
    for (int i = 0; i < strip->count(); ++i)
        texts << strip->tabText(i);
    return texts.join(QLatin1Char('|')).toStdString();
}

inline void clickTab(MainWindow& window, const QString& text)
{
    ClockTabBar* strip = window.centralArea()->tabBar()->strip();
    for (int i = 0; i < strip->count(); ++i) {
        if (strip->tabText(i) == text) {
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(i).center());
            return;
        }
    }
    ADD_FAILURE() << "no tab " << text.toStdString();
}

// The program entries of the Window menu ("&1 name"), read from the open menu and joined by "|".
inline std::string shownWindowMenu(MainWindow& window)
{
    QMenu* menu = openMenu(window, QStringLiteral("&Window"));
    if (!menu)
        return "no Window menu";
    QStringList entries;
    for (QAction* a : menu->actions()) {
        if (a->isCheckable())
            entries << a->text();
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    return entries.join(QLatin1Char('|')).toStdString();
}
