/*
 * Builds a page of three check boxes from the counter's flags and writes each later toggle
 * straight into the block. There is no apply step: the flags are atomic, so the GUI thread can set
 * them while the program thread counts.
 */
#include "counterdialog.h"

#include "counter.h"

#include <QCheckBox>
#include <QVBoxLayout>

// The block is also kept as a Counter, the type that has the flag accessors.
CounterDialog::CounterDialog(DialogView* view, Counter* block) : NodeDialog(view, block, {}), m_block(block) {}

// Each box shows the block's flag before it is connected, so building the page changes nothing.
QWidget* CounterDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    //: Auf steigender Flanke zählen
    m_countOnRisingEdge = new QCheckBox(tr("Count on rising edge"), content);
    //: Auf fallender Flanke zählen
    m_countOnFallingEdge = new QCheckBox(tr("Count on falling edge"), content);
    //: Bei Start auf Null setzen
    m_resetOnStart = new QCheckBox(tr("Reset on start"), content);
    for (QCheckBox* box : {m_countOnRisingEdge, m_countOnFallingEdge, m_resetOnStart})
        layout->addWidget(box);
    m_countOnRisingEdge->setChecked(m_block->countOnRisingEdge());
    m_countOnFallingEdge->setChecked(m_block->countOnFallingEdge());
    m_resetOnStart->setChecked(m_block->resetOnStart());
    connect(m_countOnRisingEdge, &QCheckBox::toggled, this, &CounterDialog::countOnRisingEdgeToggled);
    connect(m_countOnFallingEdge, &QCheckBox::toggled, this, &CounterDialog::countOnFallingEdgeToggled);
    connect(m_resetOnStart, &QCheckBox::toggled, this, &CounterDialog::resetOnStartToggled);
    return content;
}

// The flag is looked at only in the counter's customReset(), so switching it on leaves the present
// count alone.
void CounterDialog::resetOnStartToggled(bool on)
{
    setEdited();
    m_block->setResetOnStart(on);
}

// The two edge flags are independent: with both on, an input going from false to true and back
// counts twice; with both off, nothing is counted.
void CounterDialog::countOnRisingEdgeToggled(bool on)
{
    setEdited();
    m_block->setCountOnRisingEdge(on);
}

void CounterDialog::countOnFallingEdgeToggled(bool on)
{
    setEdited();
    m_block->setCountOnFallingEdge(on);
}
