#include "stepmodeoptions.h"

#include "core/tesview.h"
#include "sheet/state.h"

#include <QCheckBox>
#include <QRadioButton>

StepmodeOptions::StepmodeOptions(QWidget* parent, StateBase* sheet) : StepmodeOptionsBase(parent)
{
    // A flow-control program has no step mode of its own.
    if (sheet && sheet->kind() == StateBase_t::STATE)
        m_program = static_cast<State*>(sheet);
    int mode = TesView::options.stepMode;
    if (m_program) {
        mode = int(m_program->getStepMode());
        // A program loaded in kiosk mode shows its mode and keeps it, as it keeps its blocks.
        setEnabled(!m_program->isReadOnly());
    } else {
        useAsDefaultCb->setChecked(true);
        useAsDefaultCb->setEnabled(false);
    }
    (mode == StepMode_t::STABLE ? parallelRb : sequentiellRb)->setChecked(true);
}

// The mode is saved with the program, so changing it is an edit the user must be asked to save.
void StepmodeOptions::apply()
{
    if (m_program && m_program->isReadOnly())
        return;
    const auto mode = parallelRb->isChecked() ? StepMode_t::STABLE : StepMode_t::FAST;
    if (useAsDefaultCb->isChecked())
        TesView::options.stepMode = int(mode);
    if (m_program && m_program->getStepMode() != mode) {
        m_program->setStepMode(mode);
        m_program->setEdited();
    }
}
