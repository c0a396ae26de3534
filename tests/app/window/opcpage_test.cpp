// The "OPC Client" options page: what building it, the presets, Connect, Save and Load do to the
// client and the table.
#include "opcclient.h"
#include "opcconfigurationfile.h"
#include "opcdialog.h"
#include "options.h"
#include "settingsrecord.h"
#include "startup.h"
#include "support/controls.h"
#include "support/opcfixture.h"
#include "support/waitfor.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

using Configuration = OPCClient::Configuration;
using P = OPCClient::PortId_t;

// Registers OPCDialog as the options dialog's "OPC Client" page, so a test can reach it through
// Options or build one by itself. The registration is static and outlives a test, so TearDown()
// takes it back; otherwise later option dialogs would list this page too.
class OpcPage : public OpcClientTest
{
protected:
    void SetUp() override
    {
        OpcClientTest::SetUp();
        Options::setOpcClientPage([](QWidget* parent) { return new OPCDialog(parent); });
    }
    void TearDown() override
    {
        Options::setOpcClientPage(nullptr);
        OpcClientTest::TearDown();
    }

    // A click on a button of the page, the page shown first as a person sees it.
    static void press(QAbstractButton* button)
    {
        // window() is the top-level widget around the button: the page itself when it stands
        // alone, the whole dialog when it is embedded. A failed ASSERT here leaves only press(),
        // and the calling test runs on.
        QWidget* page = button->window();
        if (!page->isVisible()) {
            ASSERT_TRUE(showWindow(*page));
        }
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The first column from top to bottom. Each row needs an item, since the result of item() is
    // used without a check.
    QStringList rows(const OPCDialog& page) const
    {
        QStringList texts;
        for (int row = 0; row < page.configTable()->rowCount(); ++row)
            texts << page.configTable()->item(row, 0)->text();
        return texts;
    }
    // Lays a configuration out as the table shows it: the port number is the row, and ports that
    // are not in the map stay empty. {DI_Port_2: "y"} gives 16 texts with "y" at index 6. Keys
    // have to lie between 0 and 15.
    static QStringList items(const Configuration& c)
    {
        QStringList texts(16);
        for (auto it = c.cbegin(); it != c.cend(); ++it)
            texts[it.key()] = it.value();
        return texts;
    }
};

// Opening the options must not erase the stored server when the scan finds none to choose from.
TEST_F(OpcPage, TheStoredServerOutlivesAnOptionsRoundTrip)
{
    // The servers offered, the name stored before and the name expected after Ok. An empty list
    // keeps the stored name, a listed name stays chosen even in second place, and "gone", which is
    // not offered, gives way to the first entry "A".
    const struct
    {
        QStringList servers;
        QString stored, kept;
    } cases[] = {
        {{}, "KalvoLernova.NuOPC.1", "KalvoLernova.NuOPC.1"},
        {{"A", "KalvoLernova.NuOPC.1"}, "KalvoLernova.NuOPC.1", "KalvoLernova.NuOPC.1"},
        {{"A", "B"}, "gone", "A"},
    };
    for (const auto& c : cases) {
        // Servers, stored name and configuration are in place before the dialog is built, so the
        // page starts from them.
        exchange(c.servers);
        client().setLastServer(c.stored);
        client().setConfiguration({{P::AO_Port_1, "item"}});
        Options options(nullptr, nullptr);
        auto* page = static_cast<OPCDialog*>(options.page(QStringLiteral("OPC Client")));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(showWindow(options));
        clickItem(options.pageTree(), "OPC Client");
        ASSERT_TRUE(typeIntoCell(page->configTable(), 0, 0, "typed"));
        clickButton(&options, "Ok");
        EXPECT_EQ(client().lastServer(), c.kept) << c.stored.toStdString();
        EXPECT_EQ(client().configuration(OPCClient::Current).size(), 16) << "apply writes every row";
        // The configuration held one entry before; after Ok it has one for each row. The typed
        // text is in row 0, and "item" is still at index 9, the number of AO_Port_1.
        EXPECT_EQ(items(client().configuration(OPCClient::Current)),
                  (QStringList{"typed", "", "", "", "", "", "", "", "", "item", "", "", "", "", "", ""}));
    }
}

// The page is taller than the options dialog's own minimum: choosing it makes the dialog grow.
TEST_F(OpcPage, TheOptionsDialogGrowsToShowTheWholePage)
{
    Options options(nullptr, nullptr);
    options.show();
    QWidget* page = options.page(QStringLiteral("OPC Client"))->widget();
    options.pageTree()->setCurrentItem(options.pageTree()->findItems("OPC Client", Qt::MatchExactly).first());
    ASSERT_TRUE(page->isVisible());
    QCoreApplication::processEvents(); // the layouts settle
    // The page's rectangle in the dialog's coordinates. It is taken only after the events are
    // processed, since before that the page could still have its old geometry.
    const QRect shown = QRect(page->mapTo(&options, QPoint(0, 0)), page->size());
    EXPECT_TRUE(options.rect().contains(shown))
        << options.size().width() << "x" << options.height() << " " << shown.right() << "," << shown.bottom();
}

// Leaving the tall page for a small one gives the dialog back the size it had before.
TEST_F(OpcPage, TheOptionsDialogShrinksBackAfterTheTallPage)
{
    Options options(nullptr, nullptr);
    options.show();
    ASSERT_TRUE(TestWait::windowExposed(&options));
    QTreeWidget* tree = options.pageTree();
    // Chooses a page by a real click in the tree and returns the dialog's size once the layouts
    // have settled. Without processing events the size could be the one from before the switch.
    const auto choose = [&](const char* label) {
        QTreeWidgetItem* item = tree->findItems(QString::fromLatin1(label), Qt::MatchExactly).first();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        QCoreApplication::processEvents();
        return options.size();
    };
    const QSize own = choose("Joysticks");
    const QSize tall = choose("OPC Client");
    EXPECT_GT(tall.height(), own.height());
    // Two different small pages must give the same size, and the second visit to the tall page the
    // same as the first, so that switching to and fro does not let the dialog creep.
    EXPECT_EQ(choose("Security"), own);
    EXPECT_EQ(choose("OPC Client"), tall);
    EXPECT_EQ(choose("Joysticks"), own);
}

TEST_F(OpcPage, PresetsFillTheTableAndChooseTheNuOpcServer)
{
    // The preset has to pass over "Other" and take the first of the two NuOPC names, which is
    // neither the first nor the last in the list.
    exchange({"Other", "KalvoLernova.NuOPC.3", "KalvoLernova.NuOPC.4"});
    OPCDialog page(nullptr);
    press(page.orvanPLCConfigurationButton());
    EXPECT_EQ(rows(page), items(client().configuration(OPCClient::OrvanPLCPreset)));
    // The press alone already writes the rows and the server to the client; neither Connect nor Ok
    // is needed.
    EXPECT_EQ(client().configuration(OPCClient::Current).size(), 16);
    EXPECT_EQ(client().lastServer(), QStringLiteral("KalvoLernova.NuOPC.3"));
    EXPECT_EQ(page.serverSelect()->currentText(), QStringLiteral("KalvoLernova.NuOPC.3"));

    press(page.molvexConfigurationButton());
    const QStringList molvex = rows(page);
    // These six rows have no item in this preset, which leaves 16 - 6 = 10 rows, and each of those
    // must carry the "Molvex1." prefix.
    for (const int empty : {2, 3, 6, 7, 10, 11})
        EXPECT_TRUE(molvex[empty].isEmpty()) << empty;
    EXPECT_EQ(molvex.filter(QStringLiteral("Molvex1.")).size(), 10);
    EXPECT_EQ(client().configuration(OPCClient::Current), client().configuration(OPCClient::MolvexPreset));
}

TEST_F(OpcPage, ConnectAppliesTheTableAndShowsTheConnection)
{
    {
        // No server has been set up by this test yet, so the button is expected to go on saying
        // "Connect". The typed cell still reaches the client, because the table is applied before
        // the outcome is known: row 4 is DI_Port_0. The block ends this page's life before the
        // next one is built.
        OPCDialog page(nullptr);
        ASSERT_TRUE(showWindow(page));
        ASSERT_TRUE(typeIntoCell(page.configTable(), 4, 0, "in"));
        press(page.connectButton());
        EXPECT_EQ(client().configuration(OPCClient::Current).value(P::DI_Port_0), QStringLiteral("in"));
        EXPECT_EQ(page.connectButton()->text(), QStringLiteral("Connect"));
        EXPECT_TRUE(page.configTable()->isEnabled());
    }
    exchange({"S"});
    OPCDialog page(nullptr);
    press(page.connectButton());
    EXPECT_TRUE(client().isConnected());
    EXPECT_EQ(page.connectButton()->text(), QStringLiteral("Disconnect"));
    // While connected, the controls that would change the server or the table are locked. Saving
    // stays possible, as it leaves the configuration alone.
    for (QWidget* w : std::initializer_list<QWidget*>{page.serverSelect(), page.scanButton(), page.configTable(),
                                                      page.molvexConfigurationButton(), page.loadConfigurationButton()})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(page.saveConfigurationButton()->isEnabled());
    press(page.connectButton());
    EXPECT_FALSE(client().isConnected());
    EXPECT_EQ(page.connectButton()->text(), QStringLiteral("Connect"));
    EXPECT_TRUE(page.configTable()->isEnabled());
}

TEST_F(OpcPage, SaveWritesTheTableAsShownAndReportsAFailure)
{
    QTemporaryDir dir;
    client().setLastServer("S");
    OPCDialog page(nullptr);
    ASSERT_TRUE(showWindow(page));
    ASSERT_TRUE(typeIntoCell(page.configTable(), 15, 0, "typed"));
    // The answer has to be armed before the click, because the file dialog is modal and press()
    // does not return until it is closed. The name is given without a suffix, and the file is
    // expected as ports.xml.
    answerNextModal<QFileDialog>([&](QFileDialog* files) { chooseFile(files, dir.filePath("ports")); });
    EXPECT_EQ(messageAfter([&] { press(page.saveConfigurationButton()); }), QString());
    const auto saved = OpcConfigurationFile::load(dir.filePath("ports.xml"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->server, QStringLiteral("S"));
    // No preset was pressed, so the table is expected to start out with the Molvex items. Only the
    // typed row 15, AI_Port_3, differs from them.
    Configuration expected = client().configuration(OPCClient::MolvexPreset);
    expected[P::AI_Port_3] = "typed";
    EXPECT_EQ(saved->ports, expected);
    EXPECT_EQ(client().configuration(OPCClient::Current).value(P::AI_Port_3), QStringLiteral("Molvex1.AnalogIn3"))
        << "Save does not apply";

    // A file that may not be written (refused also for root), and a FIFO, which stays one.
    const QString unwritable = dir.filePath("ports.xml"), fifo = dir.filePath("pipe.xml");
    ASSERT_TRUE(QFile::setPermissions(unwritable, QFileDevice::ReadOwner));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const std::pair<QString, QString> refused[] = {
        {unwritable, "The file is write-protected."},
        {fifo, "Not a regular file (a folder, pipe or device)"},
    };
    for (const auto& [name, reason] : refused) {
        // The question about replacing the file comes up while the file dialog is still open, so
        // its answer is armed inside the outer handler, before chooseFile() can trigger it.
        answerNextModal<QFileDialog>([&](QFileDialog* files) {
            answerNextModal<QMessageBox>([](QMessageBox* replace) { clickButton(replace, "Yes"); });
            chooseFile(files, name);
        });
        EXPECT_EQ(unbroken(messageAfter([&] { press(page.saveConfigurationButton()); })).toStdString(),
                  unbroken(QStringLiteral("Error saving configuration to %1:\n%2").arg(name, reason)).toStdString());
    }
    // The refused save must not have put an ordinary file in the pipe's place.
    struct stat st = {};
    EXPECT_TRUE(::stat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
}

TEST_F(OpcPage, LoadReplacesTheConfigurationOrRefusesTheFile)
{
    QTemporaryDir dir;
    // Returns the full path. The file is closed when the lambda ends, so its contents are on disk
    // before the page reads them.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    exchange({"A", "B"});
    OPCDialog page(nullptr);
    const QString broken = write("broken.xml", R"(<config><DO_Port_0 string="x"></config>)");
    // The file chosen in the dialog the Load button opens; the message that followed, empty when none.
    const auto load = [&](const QString& file) {
        answerNextModal<QFileDialog>([file](QFileDialog* files) { chooseFile(files, file); });
        return messageAfter([&] { press(page.loadConfigurationButton()); });
    };
    EXPECT_EQ(unbroken(load(broken)), QStringLiteral("Error loading %1").arg(broken));
    // The port read before the syntax error must not get through: the client keeps the
    // configuration it had, with no "x" in it.
    EXPECT_EQ(client().configuration(OPCClient::Current), client().configuration(OPCClient::MolvexPreset));

    // Element names are matched with their case, so do_port_0 is skipped without a message. The
    // result is exactly one port, which shows that loading replaces the old items and does not
    // merge with them.
    EXPECT_EQ(load(write("one.xml", R"(<config server="B"><do_port_0 string="x"/><DI_Port_2 string="y"/></config>)")),
              QString());
    EXPECT_EQ(client().configuration(OPCClient::Current), (Configuration{{P::DI_Port_2, "y"}}));
    EXPECT_EQ(rows(page)[6], QStringLiteral("y"));
    EXPECT_EQ(client().lastServer(), QStringLiteral("B"));

    // A valid file without ports empties all 16 rows. "unknown" is neither "A" nor "B", so the "B"
    // from the load before stays; this check depends on that order.
    EXPECT_EQ(load(write("empty.xml", R"(<config server="unknown"/>)")), QString());
    EXPECT_TRUE(client().configuration(OPCClient::Current).isEmpty());
    EXPECT_EQ(rows(page), QStringList(16));
    EXPECT_EQ(client().lastServer(), QStringLiteral("B")) << "a server not in the list changes nothing";
}

// The settings file's `opc` element as the reader hands it over: only a file naming a port
// replaces the configuration.
TEST_F(OpcPage, SettingsFileKeepsTheClientsState)
{
    const Configuration molvex = client().configuration(OPCClient::MolvexPreset);
    // A missing lastServer and an empty one differ: nullopt leaves "before" in place, while an
    // empty string overwrites it. An empty port map leaves the configuration alone, and a map with
    // one port replaces all of it. Port 6 is DI_Port_2.
    const struct
    {
        const char* name;
        OpcSettings read;
        QString lastServer;
        Configuration configuration;
    } cases[] = {
        {"no opc element", {std::nullopt, {}}, "before", molvex},
        {"only lastServer", {QString("S"), {}}, "S", molvex},
        {"one port", {QString(), {{6, "x"}}}, "", {{P::DI_Port_2, "x"}}},
    };
    for (const auto& c : cases) {
        // Both values are reset for each case, so that one which should change nothing is not
        // measured against the leftovers of the case before.
        client().setLastServer("before");
        client().setConfiguration(molvex);
        restoreOpcSettings(client(), c.read);
        EXPECT_EQ(client().lastServer(), c.lastServer) << c.name;
        EXPECT_EQ(client().configuration(OPCClient::Current), c.configuration) << c.name;
    }
    // The opposite direction: the port names come out as their numbers, 0 and 15, and ports that
    // are not in the configuration are not added.
    client().setConfiguration({{P::DO_Port_0, ""}, {P::AI_Port_3, "z"}});
    const OpcSettings written = opcSettings(client());
    EXPECT_EQ(written.lastServer, client().lastServer());
    EXPECT_EQ(written.ports, (QMap<int, QString>{{0, ""}, {15, "z"}})) << "empty items are written too";
}

} // namespace
