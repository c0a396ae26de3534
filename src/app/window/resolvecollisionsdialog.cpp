/*
 * Fills the question's table with one row for each given program, in the order of the list, and
 * then offers Yes, No and Cancel. It only asks: no program is stopped here.
 */
#include "resolvecollisionsdialog.h"

#include "sheet/statebase.h"

#include <QTableWidget>

ResolveCollisionsDialog::ResolveCollisionsDialog(QWidget* parent, QList<StateBase*> items)
    : QuestionDialog(parent,
                     tr("The execution collides with currently running items.\n"
                        "Do you want to stop execution of the listed items and start execution?"),
                     1)
{
    for (StateBase* item : items) {
        const int row = table()->rowCount();
        table()->insertRow(row);
        setName(row, 0, item->getName());
    }
    addButtons(true);
}

int ResolveCollisionsDialog::rowCount() const
{
    return table()->rowCount();
}
