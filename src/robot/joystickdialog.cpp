/*
 * Builds the controller block's page: a device list on top, then a labelled, empty list for each
 * output slot the block's descriptor names. No signal is connected, so a choice here does not
 * reach the block.
 */
#include "joystickdialog.h"

#include "joystick.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

JoystickDialog::JoystickDialog(DialogView* view, Joystick* block) : NodeDialog(view, block, {}), m_block(block) {}

QWidget* JoystickDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    m_devices = new QComboBox(content);
    m_devices->addItems(Joystick::deviceChoices());
    layout->addWidget(m_devices);
    const NodeDescriptor& type = m_block->getDescriptor();
    for (unsigned i = 0; i < type.numRightSlots(); ++i) {
        // Created without a parent, because addLayout hands the row to the outer layout, which
        // then owns it.
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        row->addWidget(new QLabel(type.getRightSlot(i).name(-1) + QLatin1Char(':'), content), 0);
        auto* controls = new QComboBox(content);
        row->addWidget(controls, 1);
        m_controls.append(controls);
    }
    return content;
}
