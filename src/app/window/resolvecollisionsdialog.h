#pragma once

#include <QDialog>
#include <QList>

class StateBase;

// Lists the flow-control programs that already run the programs of the one to be started, and
// asks whether to stop them. Codes: 0 yes, 1 no, 2 cancel; Escape and closing mean cancel.
class ResolveCollisionsDialog : public QDialog
{
    Q_OBJECT

public:
    enum Result { Yes = 0, No = 1, Cancel = 2 };

    ResolveCollisionsDialog(QWidget* parent, QList<StateBase*> items);
    int rowCount() const;

public slots:
    void yesClicked() { done(Yes); }
    void noClicked() { done(No); }
    void cancelClicked() { done(Cancel); }
    void reject() override { done(Cancel); }

private:
    class QTableWidget* m_table;
};
