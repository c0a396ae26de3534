#include "saveitemsdialog.h"

#include "core/tesview.h"
#include "sheet/statebase.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

SaveItemsDialog::SaveItemsDialog(QWidget* parent, QList<StateBase*> items, bool withNo) : QDialog(parent)
{
    setWindowTitle(TesView::CAPTION);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(new QLabel(tr("Save changes to the following items?"), this));

    m_table = new QTableWidget(0, 2, this);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    m_table->setColumnWidth(0, 20);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table);

    for (StateBase* item : items) {
        if (item->kind() != StateBase_t::STATECHART)
            continue;
        insert(item, false);
        for (StateBase* program : item->unsavedStates())
            insert(program, true);
    }
    for (StateBase* item : items) {
        if (item->kind() == StateBase_t::STATE && !m_rows.contains(item))
            insert(item, false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* yes = new QPushButton(QCoreApplication::translate("QObject", "Yes"), this);
    buttons->addWidget(yes);
    connect(yes, &QPushButton::clicked, this, &SaveItemsDialog::yesClicked);
    if (withNo) {
        auto* no = new QPushButton(QCoreApplication::translate("QObject", "No"), this);
        buttons->addWidget(no);
        connect(no, &QPushButton::clicked, this, &SaveItemsDialog::noClicked);
    }
    m_cancel = new QPushButton(QCoreApplication::translate("QObject", "Cancel"), this);
    buttons->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &SaveItemsDialog::cancelClicked);
    layout->addLayout(buttons);
    m_cancel->setDefault(true);
    m_cancel->setFocus();
}

// A program listed twice (under two flow-control programs) keeps one check box: its rows share it.
void SaveItemsDialog::insert(StateBase* item, bool indented)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto* check = new QTableWidgetItem;
    check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    check->setCheckState(Qt::Checked);
    m_table->setItem(row, 0, check);
    auto* name = new QTableWidgetItem((indented ? QStringLiteral("   ") : QString()) + item->getName());
    name->setFlags(Qt::ItemIsEnabled);
    m_table->setItem(row, 1, name);
    if (m_rows.contains(item)) {
        const int first = m_rows.value(item);
        connect(m_table, &QTableWidget::itemChanged, this, [this, first, row](QTableWidgetItem* changed) {
            if (changed->column() != 0 || (changed->row() != first && changed->row() != row))
                return;
            const int other = changed->row() == first ? row : first;
            if (m_table->item(other, 0)->checkState() != changed->checkState())
                m_table->item(other, 0)->setCheckState(changed->checkState());
        });
        return;
    }
    m_rows.insert(item, row);
}

QList<StateBase*> SaveItemsDialog::itemsToSave() const
{
    QList<StateBase*> result;
    for (auto kind : {StateBase_t::STATE, StateBase_t::STATECHART}) {
        for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
            if (it.key()->kind() == kind && m_table->item(it.value(), 0)->checkState() == Qt::Checked)
                result.append(it.key());
        }
    }
    return result;
}

void SaveItemsDialog::setReadonly(bool on)
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QTableWidgetItem* check = m_table->item(row, 0);
        check->setFlags(on ? Qt::ItemIsEnabled : (Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
    }
    m_cancel->setFocus();
}
