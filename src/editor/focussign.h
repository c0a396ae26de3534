#pragma once

class QWidget;

// Which controls show that they hold the focus however it came: a text field by its caret and
// outline, an area with a FocusEdge by its line. Buttons, check boxes, sliders and closed lists
// wear the style's focus rectangle, which Fusion draws only once the focus has moved by keys in the
// window: given the focus by the program, they would leave no sign of where it went.
class FocusSign
{
public:
    static bool showsAlways(const QWidget& control);
};
