#pragma once

#include "joystickoptionsbase.h"
#include "optionsdialog.h"

// The joystick page: shown, but it scans for nothing and changes nothing.
class JoystickOptions : public JoystickOptionsBase, public OptionsDialog
{
    Q_OBJECT

public:
    explicit JoystickOptions(QWidget* parent) : JoystickOptionsBase(parent) {}

    void apply() override {}
    QWidget* widget() override { return this; }
};
