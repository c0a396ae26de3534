/*
 * Lets the widget's own style draw the focus rectangle.
 */
#include "focusframe.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

void FocusFrame::paint(QPainter& painter, const QWidget& widget, const QRect& area)
{
    if (!widget.hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(&widget);
    // Set after initFrom(), which fills in the whole widget's rectangle and would overwrite the
    // area.
    option.rect = area;
    option.backgroundColor = widget.palette().color(widget.backgroundRole());
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
}
