#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

// The frame of the questions about a list of programs: the question, a table, and the buttons
// "Yes", optionally "No", and "Cancel", which has the focus. Escape and the window's close button
// mean Cancel. Cancel is also the code of a question nobody answered: the toolkit's exec() returns
// the untouched code when the run ends under the question.
class QuestionDialog : public QDialog
{
    Q_OBJECT

public:
    enum Result { Cancel = QDialog::Rejected, Yes, No };

protected:
    QuestionDialog(QWidget* parent, const QString& question, int columns);

    QTableWidget* table() const { return m_table; }
    // Puts the program's name into the cell, on the row's one line; the cell's tooltip shows it whole.
    void setName(int row, int column, const QString& name, bool indented = false);
    // Adds the button row below the table; call once the table is filled.
    void addButtons(bool withNo);
    void focusCancel();

private:
    QTableWidget* m_table;
    QPushButton* m_cancel = nullptr;
};
