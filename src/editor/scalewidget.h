#pragma once

#include "keyboardtable.h"

class NodeDialog;
class StateNode;
class QTableWidgetItem;

// Page 1 of a block dialog: one row per data slot of the block, with its scale function and the
// parameters a to d. Edits reach the slot at once; a running program reads them at its next read.
class ScaleWidget : public KeyboardTable
{
    Q_OBJECT

public:
    static constexpr int ROWHEIGHT = 20;

    ScaleWidget(NodeDialog* dialog, StateNode* node);

    // Rebuilds every row from the block's current slots.
    void rebuild();
    // The size that shows every column and row.
    QSize preferredSize() const;

signals:
    void mouseEnter();

protected:
    void enterEvent(QEnterEvent*) override { emit mouseEnter(); }

private slots:
    void valueChanged_Slot(QTableWidgetItem* item);

private:
    void fillRow(int row);
    void fitNameColumn();
    void functionChosen(int row, int index);
    class DataSlot* slotOfRow(int row) const;

    StateNode* m_node;
    NodeDialog* m_dialog;
};
