/*
 * Adds the focus line after the text edit has painted itself, so the line lies on top.
 */
#include "descriptionedit.h"

#include "focusedge.h"

DescriptionEdit::DescriptionEdit(QWidget* parent) : QTextEdit(parent), m_focusEdge(new FocusEdge(this))
{
    setTabChangesFocus(true);
}

void DescriptionEdit::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    m_focusEdge->paint();
}
