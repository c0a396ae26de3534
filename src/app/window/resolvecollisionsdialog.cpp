#include "resolvecollisionsdialog.h"

#include "core/tesview.h"
#include "sheet/statebase.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ResolveCollisionsDialog::ResolveCollisionsDialog(QWidget* parent, QList<StateBase*> items) : QDialog(parent)
{
    setWindowTitle(TesView::CAPTION);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(new QLabel(tr("The execution collides with currently running items.\n"
                                    "Do you want to stop execution of the listed items and start execution?"),
                                 this));
    m_table = new QTableWidget(0, 1, this);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setShowGrid(false);
    for (StateBase* item : items) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        auto* name = new QTableWidgetItem(item->getName());
        name->setFlags(Qt::ItemIsEnabled);
        m_table->setItem(row, 0, name);
    }
    layout->addWidget(m_table);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const std::pair<const char*, void (ResolveCollisionsDialog::*)()> entries[] = {
        {"Yes", &ResolveCollisionsDialog::yesClicked},
        {"No", &ResolveCollisionsDialog::noClicked},
        {"Cancel", &ResolveCollisionsDialog::cancelClicked}};
    QPushButton* cancel = nullptr;
    for (const auto& [text, slot] : entries) {
        auto* button = new QPushButton(QCoreApplication::translate("QObject", text), this);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        cancel = button;
    }
    layout->addLayout(buttons);
    cancel->setDefault(true);
    cancel->setFocus();
}

int ResolveCollisionsDialog::rowCount() const
{
    return m_table->rowCount();
}
