/*
 * Lists programs with a check box each, in two passes: flow-control programs with their unsaved
 * programs indented below them, then the function-block programs not listed yet. m_rows maps each
 * program to the first row it got, and itemsToSave reads the box in that row.
 */
#include "saveitemsdialog.h"

#include "sheet/statebase.h"

#include <QTableWidget>

SaveItemsDialog::SaveItemsDialog(QWidget* parent, QList<StateBase*> items, bool withNo)
    : QuestionDialog(parent, tr("Save changes to the following items?"), 2)
{
    table()->setColumnWidth(0, 20);
    for (StateBase* item : items) {
        if (item->kind() != StateBase_t::STATECHART)
            continue;
        insert(item, false);
        for (StateBase* program : item->unsavedStates())
            insert(program, true);
    }
    // Has to run after the first pass, which fills m_rows; otherwise a program already shown under
    // its flow-control program would get another row.
    for (StateBase* item : items) {
        if (item->kind() == StateBase_t::STATE && !m_rows.contains(item))
            insert(item, false);
    }
    addButtons(withNo);
}

// A program listed twice (under two flow-control programs) keeps one check box: its rows share it.
void SaveItemsDialog::insert(StateBase* item, bool indented)
{
    const int row = table()->rowCount();
    table()->insertRow(row);
    auto* check = new QTableWidgetItem;
    check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    check->setCheckState(Qt::Checked);
    table()->setItem(row, 0, check);
    setName(row, 1, item->getName(), indented);
    if (m_rows.contains(item)) {
        const int first = m_rows.value(item);
        // Each later row is linked to the first one only. With rows 1, 4 and 7, a click in row 7
        // changes row 1, whose own change signal then reaches row 4.
        connect(table(), &QTableWidget::itemChanged, this, [this, first, row](QTableWidgetItem* changed) {
            if (changed->column() != 0 || (changed->row() != first && changed->row() != row))
                return;
            const int other = changed->row() == first ? row : first;
            // setCheckState sends itemChanged again; this comparison ends the exchange once both
            // boxes agree.
            if (table()->item(other, 0)->checkState() != changed->checkState())
                table()->item(other, 0)->setCheckState(changed->checkState());
        });
        return;
    }
    m_rows.insert(item, row);
}

// Within one kind the order is that of the map's pointer keys, not that of the rows.
QList<StateBase*> SaveItemsDialog::itemsToSave() const
{
    QList<StateBase*> result;
    for (auto kind : {StateBase_t::STATE, StateBase_t::STATECHART}) {
        for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
            if (it.key()->kind() == kind && table()->item(it.value(), 0)->checkState() == Qt::Checked)
                result.append(it.key());
        }
    }
    return result;
}

// Only the user's ability to tick is taken away. The boxes keep their state, so itemsToSave still
// returns the checked programs.
void SaveItemsDialog::setReadonly(bool on)
{
    for (int row = 0; row < table()->rowCount(); ++row) {
        QTableWidgetItem* check = table()->item(row, 0);
        check->setFlags(on ? Qt::ItemIsEnabled : (Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
    }
    focusCancel();
}
