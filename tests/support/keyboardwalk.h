#pragma once

// The keyboard's walk through a window as a person takes it: keys pressed where the focus is.
#include <QImage>
#include <QList>
#include <QtCore/qnamespace.h>

#include <functional>
#include <string>

class QWidget;

// Presses the key on the widget that has the focus, or on the active window where none has it, as
// the window system sends it. A failure when no window is active.
void pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Presses Tab (Shift+Tab when not forward) until the focus reaches a widget for which reached holds,
// at most limit times. The widget reached; null when the focus did not get there.
QWidget* tabTo(const std::function<bool(QWidget*)>& reached, bool forward = true, int limit = 100);

// The widget as it shows on the screen at this moment.
QImage looks(QWidget& widget);

// The widget as it shows on the screen, with a text field's caret painted over: a caret is a thin
// line that blinks, no sign that a person finds at a glance.
QImage looksBesidesCaret(QWidget& widget);

// What a person would call the widget in a message: its kind and its text, tooltip or name.
std::string widgetName(const QWidget* widget);

struct TabRound
{
    QList<QWidget*> stops;
    std::string path;
};
// Presses Tab (Shift+Tab when not forward) from the focus until it comes back there, at most 100
// times, and then goes the same round again. Every stop on the way must look different, besides its
// caret, while it has the focus than just before the key brought it there and once the key has
// moved it on: a failure names each stop that does not, and a round that does not come back.
TabRound tabRound(bool forward = true);
