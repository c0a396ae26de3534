#include "support/shownwindow.h"

#include "support/waitfor.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Asked only of a window not active yet: the request reaches the window later, as a person's click
// would, and must not take the activation back from a dialog that the next key opens.
void activate(QWidget& window)
{
    if (!window.isActiveWindow())
        window.activateWindow();
}

} // namespace

bool showWindow(QWidget& window)
{
    window.show();
    activate(window);
    if (!TestWait::windowActive(&window))
        return false;
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    return true;
}

void pressOnWindow(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    activate(window);
    if (!TestWait::windowActive(&window)) {
        ADD_FAILURE() << "the window did not become active";
        return;
    }
    QTest::keyClick(&window, key, modifiers);
}
