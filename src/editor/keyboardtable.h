#pragma once

#include <QTableWidget>

class FocusEdge;

// A table that the keyboard passes through as through any other control. Tab and Shift+Tab lead on
// to the next or previous control, also from a cell being edited, whose text is then taken as
// Return takes it; the arrow keys move between the cells. The toolkit's tables move from cell to
// cell with Tab instead, round and round, so the focus never left them. While the table has the
// focus a line along its edge says so, also when it has no rows.
class KeyboardTable : public QTableWidget
{
    Q_OBJECT

public:
    explicit KeyboardTable(QWidget* parent = nullptr);
    KeyboardTable(int rows, int columns, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;

protected slots:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    FocusEdge* m_focusEdge;
};
