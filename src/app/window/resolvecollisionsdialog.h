#pragma once

#include "questiondialog.h"

#include <QList>

class StateBase;

// Lists the flow-control programs that already run the programs of the one to be started, and
// asks whether to stop them.
class ResolveCollisionsDialog : public QuestionDialog
{
    Q_OBJECT

public:
    ResolveCollisionsDialog(QWidget* parent, QList<StateBase*> items);
    int rowCount() const;
};
