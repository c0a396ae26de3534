#pragma once

class QPainter;
class QRect;
class QWidget;

// The sign that a control which paints itself has the keyboard focus: the style's focus
// rectangle. The style decides how it looks and when it shows, as on its own controls (Fusion
// shows it once the focus has moved by keyboard, not after a click), so every control of the
// window signals the focus alike.
class FocusFrame
{
public:
    // Draws the rectangle around area when the widget has the focus.
    static void paint(QPainter& painter, const QWidget& widget, const QRect& area);
};
