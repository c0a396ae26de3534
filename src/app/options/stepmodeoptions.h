#pragma once

#include "optionsdialog.h"
#include "stepmodeoptionsbase.h"

class State;
class StateBase;

// The step-mode page: the step mode of the current function-block program and, on request or
// without one, the default step mode. Acts on "Ok".
class StepmodeOptions : public StepmodeOptionsBase, public OptionsDialog
{
    Q_OBJECT

public:
    StepmodeOptions(QWidget* parent, StateBase* sheet);

    void apply() override;
    QWidget* widget() override { return this; }

private:
    State* m_program = nullptr;
};
