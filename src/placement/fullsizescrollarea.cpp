#include "fullsizescrollarea.h"

FullSizeScrollArea::FullSizeScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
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
