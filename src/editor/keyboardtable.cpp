#include "keyboardtable.h"

#include "focusedge.h"

KeyboardTable::KeyboardTable(QWidget* parent) : KeyboardTable(0, 0, parent) {}

KeyboardTable::KeyboardTable(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent), m_focusEdge(new FocusEdge(this))
{
    setTabKeyNavigation(false);
}

void KeyboardTable::paintEvent(QPaintEvent* e)
{
    QTableWidget::paintEvent(e);
    m_focusEdge->paint();
}

// The cell editor's delegate asks for the next or previous cell on Tab and Shift+Tab, after it has
// handed the text over: the editor closes as on Return, and the focus moves on from the table.
void KeyboardTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool onward = hint == QAbstractItemDelegate::EditNextItem;
    if (!onward && hint != QAbstractItemDelegate::EditPreviousItem) {
        QTableWidget::closeEditor(editor, hint);
        return;
    }
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    focusNextPrevChild(onward);
}
