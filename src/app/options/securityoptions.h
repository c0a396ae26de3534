#pragma once

#include "optionsdialog.h"

#include <QWidget>

class QPushButton;

// The security page: clears the robot address history and the file history at the click; neither
// "Ok" nor "Cancel" changes anything further.
class SecurityOptions : public QWidget, public OptionsDialog
{
    Q_OBJECT

public:
    explicit SecurityOptions(QWidget* parent);

    void apply() override {}
    QWidget* widget() override { return this; }

    QPushButton* clearIpButton() const { return m_clearIp; }
    QPushButton* clearFileButton() const { return m_clearFile; }

public slots:
    void clearIpHistory();
    void clearFileHistory();

private:
    QPushButton* m_clearIp;
    QPushButton* m_clearFile;
};
