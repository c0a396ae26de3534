/*
 * Edits the client's port configuration in a table and controls its server connection. OPCClient's
 * singleton holds the shared state: the configuration, the last server and the connection. Presets
 * and loaded files go to the client first, and the table is then refilled from it, while typed
 * edits travel the other way when apply() reads the table. The client's connected and disconnected
 * signals, not the button clicks, switch the widgets between their two states. The constructor
 * builds the rows before it connects signals and calls updateWidgets(), because both need the
 * finished widgets.
 */
#include "opcdialog.h"

#include "keyboardtable.h"
#include "opcclient.h"
#include "opcconfigurationfile.h"
#include "plainmessagebox.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Server names beginning with this text count as a match when a preset is chosen, whatever follows
// it.
const char* const SERVERPREFIX = "KalvoLernova.NuOPC";

} // namespace

OPCDialog::OPCDialog(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(tr("OPC Client"));
    setMinimumHeight(500);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(10, 10, 10, 10);
    buildPresetRow(top);
    top->addSpacing(5);
    buildTable(top);
    top->addSpacing(5);
    buildServerRows(top);
    top->addStretch(1);

    connect(m_scanButton, &QPushButton::clicked, this, &OPCDialog::on_scanButton_clicked);
    connect(m_connectButton, &QPushButton::clicked, this, &OPCDialog::on_connectButton_clicked);
    connect(m_orvanPLCConfigurationButton, &QPushButton::clicked, this,
            &OPCDialog::on_orvanPLCConfigurationButton_clicked);
    connect(m_molvexConfigurationButton, &QPushButton::clicked, this, &OPCDialog::on_molvexConfigurationButton_clicked);
    connect(m_loadConfigurationButton, &QPushButton::clicked, this, &OPCDialog::on_loadConfigurationButton_clicked);
    connect(m_saveConfigurationButton, &QPushButton::clicked, this, &OPCDialog::on_saveConfigurationButton_clicked);
    // The client outlives this page and may change state by itself, so the page listens to it. Qt
    // drops these connections when the page is destroyed.
    OPCClient& client = OPCClient::singleton();
    connect(&client, &OPCClient::connected, this, &OPCDialog::on_connectionEstablished);
    connect(&client, &OPCClient::disconnected, this, &OPCDialog::on_connectionClosed);
    // The client may already be connected when the page is opened, and no signal would announce
    // that.
    updateWidgets();
}

void OPCDialog::buildPresetRow(QVBoxLayout* top)
{
    auto* row = new QHBoxLayout;
    auto* presets = new QVBoxLayout;
    m_orvanPLCConfigurationButton = new QPushButton(tr("Kalvo NuOPC OrvanPLC"), this);
    m_molvexConfigurationButton = new QPushButton(tr("Kalvo NuOPC Molvex"), this);
    presets->addWidget(m_orvanPLCConfigurationButton);
    presets->addWidget(m_molvexConfigurationButton);
    presets->addStretch(1);
    auto* files = new QVBoxLayout;
    m_loadConfigurationButton = new QPushButton(tr("Load"), this);
    m_saveConfigurationButton = new QPushButton(tr("Save"), this);
    files->addWidget(m_loadConfigurationButton);
    files->addWidget(m_saveConfigurationButton);
    row->addLayout(presets);
    row->addLayout(files);
    top->addLayout(row);
}

void OPCDialog::buildTable(QVBoxLayout* top)
{
    // One row per port, with the row number equal to the port id; tableItems(), apply() and
    // updateConfigTable() rely on this.
    m_configTable = new KeyboardTable(OPCClient::PORTCOUNT, 1, this);
    m_configTable->setHorizontalHeaderLabels({tr("Port identifier")});
    QStringList names;
    for (int id = 0; id < OPCClient::PORTCOUNT; ++id)
        names << OPCClient::portIdFriendlyName(id);
    m_configTable->setVerticalHeaderLabels(names);
    top->addWidget(m_configTable);
    // Gives each row its item at once, which tableItems() needs because it reads the items without
    // a null check.
    updateConfigTable();
}

void OPCDialog::buildServerRows(QVBoxLayout* top)
{
    auto* serverRow = new QHBoxLayout;
    serverRow->addWidget(new QLabel(tr("Select OPC server:"), this));
    m_serverSelect = new QComboBox(this);
    m_serverSelect->setEditable(false);
    m_serverSelect->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    serverRow->addWidget(m_serverSelect);
    top->addLayout(serverRow);
    // textActivated reports only choices made by the user. Code that sets the current index must
    // therefore tell the client itself, as chooseLastServer() and selectServer() do.
    connect(m_serverSelect, &QComboBox::textActivated, this, &OPCDialog::on_serverSelect_activated);

    auto* buttonRow = new QHBoxLayout;
    m_scanButton = new QPushButton(tr("Scan"), this);
    buttonRow->addWidget(m_scanButton);
    // The first scan runs while the page is being built, so the list is filled before
    // chooseLastServer() looks for the stored name in it.
    on_scanButton_clicked();
    chooseLastServer();
    m_connectButton = new QPushButton(tr("Connect"), this);
    buttonRow->addWidget(m_connectButton);
    buttonRow->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Minimum));
    top->addLayout(buttonRow);
}

// The stored server stays the client's last server unless the scan found servers to choose from:
// merely opening the options must not erase it.
void OPCDialog::chooseLastServer()
{
    if (m_serverSelect->count() == 0)
        return;
    // With servers A and B in the list, a stored B selects index 1. A stored C is not found, so A,
    // current since the list was filled, stays selected and becomes the last server below.
    const int stored = m_serverSelect->findText(OPCClient::singleton().lastServer(), Qt::MatchExactly);
    if (stored >= 0)
        m_serverSelect->setCurrentIndex(stored);
    OPCClient::singleton().setLastServer(m_serverSelect->currentText());
}

void OPCDialog::on_serverSelect_activated(const QString& server)
{
    OPCClient::singleton().setLastServer(server);
}

void OPCDialog::on_scanButton_clicked()
{
    // Clearing first keeps a repeated scan from listing servers twice. The refilled list makes its
    // first entry current without emitting textActivated, so the client's last server is left
    // alone here.
    m_serverSelect->clear();
    m_serverSelect->addItems(OPCClient::singleton().scanForServers());
}

void OPCDialog::on_connectButton_clicked()
{
    OPCClient& client = OPCClient::singleton();
    // The same button connects and disconnects; the client's state decides which, not the button's
    // label.
    if (client.isConnected()) {
        client.closeConnection();
        return;
    }
    // Edits still only in the table must reach the client before the connection is made, or it
    // would start with the old port identifiers.
    apply();
    client.establishConnection(m_serverSelect->currentText());
}

void OPCDialog::on_connectionEstablished(const QString&)
{
    updateWidgets();
}

void OPCDialog::on_connectionClosed()
{
    updateWidgets();
}

// Reads the state from the client each time instead of keeping a copy, so it may be called at any
// moment after the widgets are built.
void OPCDialog::updateWidgets()
{
    const bool connected = OPCClient::singleton().isConnected();
    for (QWidget* w : std::initializer_list<QWidget*>{m_serverSelect, m_scanButton, m_configTable,
                                                      m_molvexConfigurationButton, m_loadConfigurationButton})
        w->setEnabled(!connected);
    m_connectButton->setText(connected ? tr("Disconnect") : tr("Connect"));
}

void OPCDialog::updateConfigTable()
{
    // Fresh empty items replace the old ones, which the table deletes. Ports missing from the
    // configuration thus end up blank instead of keeping earlier text.
    for (int row = 0; row < OPCClient::PORTCOUNT; ++row)
        m_configTable->setItem(row, 0, new QTableWidgetItem(QString()));
    const OPCClient::Configuration configuration = OPCClient::singleton().configuration(OPCClient::Current);
    for (auto it = configuration.cbegin(); it != configuration.cend(); ++it) {
        // The table has a row per port; compared as a number, the guard holds for any key.
        const int port = int(it.key());
        if (port >= 0 && port < OPCClient::PORTCOUNT)
            m_configTable->item(port, 0)->setText(it.value());
    }
    m_configTable->resizeColumnToContents(0);
}

QStringList OPCDialog::tableItems() const
{
    QStringList items;
    for (int row = 0; row < OPCClient::PORTCOUNT; ++row)
        items << m_configTable->item(row, 0)->text();
    return items;
}

// Every row enters the configuration, empty ones too.
void OPCDialog::apply()
{
    OPCClient::Configuration configuration;
    const QStringList items = tableItems();
    // The position in the list is the port id: the text of row 3 is stored under PortId_t(3).
    for (int id = 0; id < items.size(); ++id)
        configuration.insert(OPCClient::PortId_t(id), items[id]);
    OPCClient::singleton().setConfiguration(configuration);
}

void OPCDialog::on_orvanPLCConfigurationButton_clicked()
{
    usePreset(OPCClient::OrvanPLCPreset);
}

void OPCDialog::on_molvexConfigurationButton_clicked()
{
    usePreset(OPCClient::MolvexPreset);
}

// Overwrites whatever was typed into the table, since the refill comes from the client. If no
// listed server has the prefix, the preset's ports still apply and the server choice stays as it
// was.
void OPCDialog::usePreset(int selector)
{
    OPCClient& client = OPCClient::singleton();
    client.setConfiguration(client.configuration(selector));
    updateConfigTable();
    selectServer([](const QString& name) { return name.startsWith(QLatin1String(SERVERPREFIX)); });
}

void OPCDialog::selectServer(const std::function<bool(const QString&)>& test)
{
    for (int i = 0; i < m_serverSelect->count(); ++i) {
        // The first match wins, so with several matching servers the order of the scan decides.
        if (test(m_serverSelect->itemText(i))) {
            m_serverSelect->setCurrentIndex(i);
            OPCClient::singleton().setLastServer(m_serverSelect->itemText(i));
            return;
        }
    }
}

void OPCDialog::showError(const QString& text)
{
    PlainMessageBox::critical(this, tr("OPC Client Configuration"), text);
}

void OPCDialog::on_saveConfigurationButton_clicked()
{
    const QString caption = tr("OPC Client Configuration") + QStringLiteral(" - ") + tr("Save As");
    // An empty start directory, as on first use, lets Qt open the dialog in the current directory.
    const QString chosen = QFileDialog::getSaveFileName(this, caption, m_configurationDirectory,
                                                        tr("config %1").arg(QStringLiteral("(*.xml)")));
    if (chosen.isEmpty())
        return;
    // The directory is taken from the final name and remembered even if the write then fails, so a
    // second attempt starts in the same place.
    const QString fileName = OpcConfigurationFile::withDefaultSuffix(chosen);
    m_configurationDirectory = QFileInfo(fileName).absolutePath();
    // A write cut short (a full disk) is reported as well as a file that cannot be opened.
    QString reason;
    if (!OpcConfigurationFile::save(fileName, OPCClient::singleton().lastServer(), tableItems(), &reason)) {
        //: %1:filename, %2:reason
        showError(tr("Error saving configuration to %1:\n%2").arg(fileName, reason));
    }
}

void OPCDialog::on_loadConfigurationButton_clicked()
{
    const QString fileName =
        QFileDialog::getOpenFileName(this, QString(), m_configurationDirectory, QStringLiteral("*.xml"));
    // An empty name means the user cancelled.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    const std::optional<OpcConfigurationFile::Contents> contents = OpcConfigurationFile::load(fileName);
    // A file that cannot be read leaves the client, the table and the remembered directory
    // unchanged.
    if (!contents) {
        showError(tr("Error loading %1").arg(fileName));
        return;
    }
    // The file's server is selected only if the last scan listed it. Its ports are taken over
    // either way.
    selectServer([&](const QString& name) { return name == contents->server; });
    OPCClient::singleton().setConfiguration(contents->ports);
    updateConfigTable();
    m_configurationDirectory = QFileInfo(fileName).absolutePath();
}
