#pragma once

#include "optionsdialog.h"
#include "workspacesizeoptionsbase.h"

class StateBase;

// The workspace page: the canvas size of the current program and, on request or when no program
// is open, the size new programs start with. Acts on "Ok".
class WorkspaceSizeOptions : public WorkspaceSizeOptionsBase, public OptionsDialog
{
    Q_OBJECT

public:
    WorkspaceSizeOptions(QWidget* parent, StateBase* sheet);

    void apply() override;
    QWidget* widget() override { return this; }

protected slots:
    void fitClicked() override;

private:
    StateBase* m_sheet;
};
