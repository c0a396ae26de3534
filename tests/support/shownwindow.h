#pragma once

// A top-level window shown as a person sees it: on the screen and active, so that its shortcuts
// take keys and its menus open.
#include <QtCore/qnamespace.h>

class QWidget;

// Shows the window and makes it the active one, with no child holding the focus: keys go to the
// window's shortcuts, not to a text field that happens to have the focus. False when the window did
// not become active.
[[nodiscard]] bool showWindow(QWidget& window);

// A key pressed on the window, made active first: a window manager gives the window back the
// activation when a dialog or menu over it closes, which the test platform leaves to the test.
void pressOnWindow(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
