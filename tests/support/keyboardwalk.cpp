#include "support/keyboardwalk.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

void pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Where no widget has the focus the active window takes the key.
    QWidget* focus = QApplication::focusWidget();
    QWidget* receiver = focus ? focus : QApplication::activeWindow();
    if (!receiver) {
        ADD_FAILURE() << "no window is active";
        return;
    }
    QTest::keyClick(receiver, key, modifiers);
}

QWidget* tabTo(const std::function<bool(QWidget*)>& reached, bool forward, int limit)
{
    for (int i = 0; i < limit; ++i) {
        if (forward)
            pressOnFocus(Qt::Key_Tab);
        else
            pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* focus = QApplication::focusWidget();
        if (focus && reached(focus))
            return focus;
    }
    return nullptr;
}

QImage looks(QWidget& widget)
{
    return widget.grab().toImage();
}
