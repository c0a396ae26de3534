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
    // A port beyond the list (from a file) shows as none, as the robot's channel lists show it; the
    // block keeps it until a port is chosen.
    m_ports->setPlaceholderText(QStringLiteral(" --- "));
    const unsigned port = m_block->port();
    m_ports->setCurrentIndex(port < unsigned(m_ports->count()) ? int(port) : -1);
    connect(m_ports, &QComboBox::activated, this, &OPCPortDialog::on_port_activated);
    return content;
}

void OPCPortDialog::on_port_activated(int index)
{
    setEdited();
    m_block->setPort(unsigned(index));
}
