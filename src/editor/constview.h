#pragma once

#include "keyboardtable.h"

#include "sheet/consttable.h"

#include <QList>

class QTableWidgetItem;
class QTimer;
class State;

// The program's constants table: one row per constant block, newest on top, in which the user
// edits a block's name and value, also while the program runs.
class ConstView : public KeyboardTable, public ConstTable
{
    Q_OBJECT

public:
    static constexpr int HEADERHEIGHT = 20;
    static constexpr int BLINKPERIOD = 300;
    static constexpr int HELPTOPIC = 100060;

    ConstView(QWidget* parent, ::State* state);

    void add(ConstantBlock* c) override;
    void remove(ConstantBlock* c) override;
    void update(ConstantBlock* c) override;
    void setAttention(ConstantBlock* c) override;

    QList<ConstantBlock*> constants() const { return m_consts; }
    // Both columns beside a vertical scroll bar.
    QSize preferredSize() const;

signals:
    // The value column was widened or narrowed to its contents.
    void columnsFitted();

protected:
    void enterEvent(QEnterEvent* event) override;

private slots:
    void valueChanged_Slot(QTableWidgetItem* item);
    void doubleClicked_Slot(int row, int col);
    void attentionTimerTimeout();

private:
    void insertRowFor(ConstantBlock* c);
    void writeRow(int row, ConstantBlock* c);
    void fitColumns();
    void fitLater();
    int textWidth(const QString& text) const;
    int leastWidth(int column) const;
    int contentWidth(int column) const;
    void editValue(QTableWidgetItem* item, ConstantBlock* c);
    void editName(QTableWidgetItem* item, ConstantBlock* c);

    QList<ConstantBlock*> m_consts;
    QTimer* m_attentionTimer;
    unsigned m_attentionCount = 0;
    int m_attentionRow = -1;
    bool m_fitPending = false;
    ::State* m_state;
};
