#include "support/shownwindow.h"

#include "support/waitfor.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

bool showWindow(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!TestWait::windowActive(&window))
        return false;
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    return true;
}

void pressOnWindow(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    window.activateWindow();
    if (!TestWait::windowActive(&window)) {
        ADD_FAILURE() << "the window did not become active";
        return;
    }
    QTest::keyClick(&window, key, modifiers);
}
