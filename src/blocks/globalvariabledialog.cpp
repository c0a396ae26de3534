/*
 * Offers the table entries in a combo box and passes the user's choice on to the block. The items
 * are added in entry order with nothing before them, so a row's index is the entry number, both
 * when the box is preset and when a choice comes back.
 */
#include "globalvariabledialog.h"

#include "globalvariable.h"

#include "core/globalvalues.h"

#include <QComboBox>
#include <QVBoxLayout>

GlobalVariableDialog::GlobalVariableDialog(DialogView* view, GlobalVariable* block)
    : NodeDialog(view, block, {}), m_block(block)
{}

QWidget* GlobalVariableDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    m_comboBox = new QComboBox(content);
    layout->addWidget(m_comboBox);
    for (unsigned entry = 0; entry < GlobalValues::COUNT; ++entry)
        //: Globaler Wert %1
        m_comboBox->addItem(tr("Global value %1").arg(entry));
    m_comboBox->setCurrentIndex(int(m_block->current()));
    // Only a choice of the user counts, not the index set above.
    connect(m_comboBox, &QComboBox::activated, this, &GlobalVariableDialog::diChanged_Slot);
    return content;
}

void GlobalVariableDialog::diChanged_Slot(int entry)
{
    // Choosing the row already shown also sends activated, so this runs then too.
    setEdited();
    m_block->setCurrent(unsigned(entry));
}
