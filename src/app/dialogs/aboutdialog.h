#pragma once

#include <QDialog>

class QPushButton;

// The start-up picture with the version and a Done button; run modally from the Help menu.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QPushButton* doneButton() const { return m_done; }

public slots:
    // Ends the dialog with result 0.
    void okClicked();

private:
    QPushButton* m_done;
};
