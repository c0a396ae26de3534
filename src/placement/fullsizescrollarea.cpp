#include "fullsizescrollarea.h"

FullSizeScrollArea::FullSizeScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Its widget's controls take the focus, and the area scrolls to the one that has it: the area
    // itself would be a stop that shows nothing.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
}

QSize FullSizeScrollArea::minimumSizeHint() const
{
    const QWidget* shown = widget();
    return shown ? shown->minimumSizeHint().expandedTo(shown->minimumSize()) : QScrollArea::minimumSizeHint();
}

QSize FullSizeScrollArea::sizeHint() const
{
    const QWidget* shown = widget();
    return shown ? shown->sizeHint().expandedTo(minimumSizeHint()) : QScrollArea::sizeHint();
}
