#pragma once

#include "optionsdialog.h"

#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

// The "OPC Client" options page: the OPC item of each of the client's 16 ports in a table, the two
// presets, the server list with Scan and Connect, and loading and saving configuration files.
// The presets, Load and a choice in the server list change the client at once; edits typed into
// the table reach it through apply() (on "Ok", or Connect). Save writes the table as shown.
class OPCDialog : public QWidget, public OptionsDialog
{
    Q_OBJECT

public:
    explicit OPCDialog(QWidget* parent);

    void apply() override;
    QWidget* widget() override { return this; }

    QComboBox* serverSelect() const { return m_serverSelect; }
    QTableWidget* configTable() const { return m_configTable; }
    QPushButton* connectButton() const { return m_connectButton; }
    QPushButton* scanButton() const { return m_scanButton; }
    QPushButton* orvanPLCConfigurationButton() const { return m_orvanPLCConfigurationButton; }
    QPushButton* molvexConfigurationButton() const { return m_molvexConfigurationButton; }
    QPushButton* loadConfigurationButton() const { return m_loadConfigurationButton; }
    QPushButton* saveConfigurationButton() const { return m_saveConfigurationButton; }

public slots:
    void on_scanButton_clicked();
    void on_connectButton_clicked();
    void on_connectionClosed();
    void on_connectionEstablished(const QString& server);
    void on_orvanPLCConfigurationButton_clicked();
    void on_molvexConfigurationButton_clicked();
    void on_loadConfigurationButton_clicked();
    void on_saveConfigurationButton_clicked();
    void on_serverSelect_activated(const QString& server);

private:
    void buildPresetRow(QVBoxLayout* top);
    void buildTable(QVBoxLayout* top);
    void buildServerRows(QVBoxLayout* top);
    void chooseLastServer();
    void usePreset(int selector);
    // Makes the first list entry that passes the test current and the client's last server;
    // nothing changes when none does.
    void selectServer(const std::function<bool(const QString&)>& test);
    QStringList tableItems() const;
    void showError(const QString& text);
    void updateConfigTable();
    void updateWidgets();

    QString m_configurationDirectory;
    QComboBox* m_serverSelect = nullptr;
    QPushButton* m_scanButton = nullptr;
    QPushButton* m_connectButton = nullptr;
    QTableWidget* m_configTable = nullptr;
    QPushButton* m_orvanPLCConfigurationButton = nullptr;
    QPushButton* m_molvexConfigurationButton = nullptr;
    QPushButton* m_loadConfigurationButton = nullptr;
    QPushButton* m_saveConfigurationButton = nullptr;
};
