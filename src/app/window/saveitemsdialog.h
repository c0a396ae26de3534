#pragma once

#include <QDialog>
#include <QList>
#include <QMap>

class QPushButton;
class QTableWidget;
class StateBase;

// Asks which programs to save before an operation that would lose changes. Codes: 0 yes (save the
// checked ones), 1 no, 2 cancel. Escape and the window's close button mean cancel.
class SaveItemsDialog : public QDialog
{
    Q_OBJECT

public:
    enum Result { Yes = 0, No = 1, Cancel = 2 };

    SaveItemsDialog(QWidget* parent, QList<StateBase*> items, bool withNo);

    // The checked programs, function-block programs first.
    QList<StateBase*> itemsToSave() const;
    void setReadonly(bool on);

public slots:
    void yesClicked() { done(Yes); }
    void noClicked() { done(No); }
    void cancelClicked() { done(Cancel); }
    void reject() override { done(Cancel); }

private:
    void insert(StateBase* item, bool indented);

    QTableWidget* m_table;
    QPushButton* m_cancel;
    QMap<StateBase*, int> m_rows;
};
