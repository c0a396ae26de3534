#pragma once

#include "questiondialog.h"

#include <QList>
#include <QMap>

class StateBase;

// Asks which programs to save before an operation that would lose changes. Yes saves the checked
// ones; a program listed under two flow-control programs gets linked check boxes.
class SaveItemsDialog : public QuestionDialog
{
    Q_OBJECT

public:
    SaveItemsDialog(QWidget* parent, QList<StateBase*> items, bool withNo);

    // The checked programs, function-block programs first.
    QList<StateBase*> itemsToSave() const;
    void setReadonly(bool on);

private:
    void insert(StateBase* item, bool indented);

    QMap<StateBase*, int> m_rows;
};
