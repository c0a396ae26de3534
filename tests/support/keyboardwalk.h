#pragma once

// The keyboard's walk through a window as a person takes it: keys pressed where the focus is.
#include <QImage>
#include <QtCore/qnamespace.h>

#include <functional>

class QWidget;

// Presses the key on the widget that has the focus, or on the active window where none has it, as
// the window system sends it. A failure when no window is active.
void pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Presses Tab (Shift+Tab when not forward) until the focus reaches a widget for which reached holds,
// at most limit times. The widget reached; null when the focus did not get there.
QWidget* tabTo(const std::function<bool(QWidget*)>& reached, bool forward = true, int limit = 100);

// The widget as it shows on the screen at this moment.
QImage looks(QWidget& widget);
