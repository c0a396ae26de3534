#include "opcportdialog.h"

#include "opcblock.h"

#include <QComboBox>
#include <QVBoxLayout>

OPCPortDialog::OPCPortDialog(DialogView* view, OpcBlock* block) : NodeDialog(view, block, {}), m_block(block) {}

QWidget* OPCPortDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    m_ports = new QComboBox(content);
    layout->addWidget(m_ports);
    m_ports->addItems(m_block->portChoices());
    // A port beyond the list (from a file) leaves the first entry shown.
    if (m_block->port() < unsigned(m_ports->count()))
        m_ports->setCurrentIndex(int(m_block->port()));
    connect(m_ports, &QComboBox::activated, this, &OPCPortDialog::on_port_activated);
    return content;
}

void OPCPortDialog::on_port_activated(int index)
{
    setEdited();
    m_block->setPort(unsigned(index));
}
