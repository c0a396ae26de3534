/*
 * Adds a spin box for the number of inputs to the block's dialog. A change goes to the slots
 * first, and the count they reach then sets both the box and the size of the block's stored input
 * values.
 */
#include "basicmath2dialog.h"

#include "basicmath2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

BasicMath2Dialog::BasicMath2Dialog(DialogView* view, BasicMath2* block) : NodeDialog(view, block, {}), m_block(block) {}

QWidget* BasicMath2Dialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    //: Anzahl Eingänge:
    layout->addWidget(new QLabel(tr("Input channels:"), content));
    m_spinBox = new QSpinBox(content);
    m_spinBox->setRange(int(BasicMath2::MININPUTS), int(BasicMath2::MAXINPUTS));
    // Set before the connect below, so filling in the current count does not pass for an edit.
    m_spinBox->setValue(int(m_block->getDescriptor().numLeftSlots()));
    layout->addWidget(m_spinBox);
    connect(m_spinBox, &QSpinBox::valueChanged, this, &BasicMath2Dialog::valueChanged);
    return content;
}

// An input that a net feeds stays, so the count reached may differ from the one asked for.
void BasicMath2Dialog::valueChanged(int n)
{
    const unsigned reached = setNumSlots(SlotPosition_t::LEFT, unsigned(n));
    {
        // Without the blocker, putting back a different count would emit valueChanged and enter
        // this slot again.
        const QSignalBlocker quiet(m_spinBox);
        m_spinBox->setValue(int(reached));
    }
    m_block->resizeInputs(reached);
    setEdited();
}
