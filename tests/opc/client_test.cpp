// The OPC client: port names, presets, the empty exchange of this platform, and connecting
// through an exchange that has servers.
#include "opcactivitydisplay.h"
#include "opcpopupmenu.h"
#include "support/menus.h"
#include "support/opcfixture.h"
#include "support/waitfor.h"

#include <QSignalSpy>
#include <QTest>

#include <utility>

namespace {

using Configuration = OPCClient::Configuration;
using P = OPCClient::PortId_t;

TEST(OpcPortNames, FriendlyNamesBothWays)
{
    // The position in this list is the port id: digital outputs take 0 to 3, digital inputs 4 to
    // 7, analog outputs 8 to 11 and analog inputs 12 to 15. So DI_Port_1 stands at index 5, and
    // moving an entry changes the id expected for it.
    const QStringList expected{"DO_Port_0", "DO_Port_1", "DO_Port_2", "DO_Port_3", "DI_Port_0", "DI_Port_1",
                               "DI_Port_2", "DI_Port_3", "AO_Port_0", "AO_Port_1", "AO_Port_2", "AO_Port_3",
                               "AI_Port_0", "AI_Port_1", "AI_Port_2", "AI_Port_3"};
    for (int id = 0; id < 16; ++id) {
        EXPECT_EQ(OPCClient::portIdFriendlyName(id), expected[id]);
        EXPECT_EQ(OPCClient::friendlyNameToPortId(expected[id]), id);
    }
    for (const int id : {-1, 16, 1000})
        EXPECT_EQ(OPCClient::portIdFriendlyName(id), QStringLiteral("Unknown_Port")) << id;
    // The lookup back from a name is exact: other case, a space at either end, a port number past
    // 3 and even the fallback text for unknown ids all give -1.
    for (const char* name : {"ai_port_3", "AI_Port_3 ", " DO_Port_0", "Unknown_Port", "", "AI_Port_4"})
        EXPECT_EQ(OPCClient::friendlyNameToPortId(QString::fromUtf8(name)), -1) << name;
}

TEST_F(OpcClientTest, PresetsAndTheCurrentConfiguration)
{
    // Ten of the sixteen ports have an item here. The whole map is compared, so an extra entry for
    // an unused port such as DO_Port_2 would fail the test too, even with an empty item.
    const Configuration molvex{{P::DO_Port_0, "Molvex1.OutputPort1"}, {P::DO_Port_1, "Molvex1.OutputPort2"},
                               {P::DI_Port_0, "Molvex1.InputPort1"},  {P::DI_Port_1, "Molvex1.InputPort2"},
                               {P::AO_Port_0, "Molvex1.AnalogOut0"},  {P::AO_Port_1, "Molvex1.AnalogOut1"},
                               {P::AI_Port_0, "Molvex1.AnalogIn0"},   {P::AI_Port_1, "Molvex1.AnalogIn1"},
                               {P::AI_Port_2, "Molvex1.AnalogIn2"},   {P::AI_Port_3, "Molvex1.AnalogIn3"}};
    EXPECT_EQ(client().configuration(OPCClient::Current), molvex) << "a new client holds the Molvex preset";
    EXPECT_TRUE(client().lastServer().isEmpty());

    const Configuration mine{{P::DI_Port_2, "x"}};
    // Setting a configuration replaces the current one only. The Molvex preset asked for next must
    // still be the full table, not the single entry set here.
    client().setConfiguration(mine);
    EXPECT_EQ(client().configuration(OPCClient::MolvexPreset), molvex);
    EXPECT_EQ(client().configuration(OPCClient::Template),
              (Configuration{{P::DO_Port_0, ".out"}, {P::DI_Port_0, ".in"}}));
    const Configuration orvan = client().configuration(OPCClient::OrvanPLCPreset);
    ASSERT_EQ(orvan.size(), 16);
    // Listed by port id, so the EB and AB items change places every four ports: id 4 (DI_Port_0)
    // expects OrvanPLC.AB0 and id 8 (AO_Port_0) expects OrvanPLC.EB4.
    const QStringList orvanItems{"EB0", "EB1", "EB2", "EB3", "AB0", "AB1", "AB2", "AB3",
                                 "EB4", "EB5", "EB6", "EB7", "AB4", "AB5", "AB6", "AB7"};
    for (int id = 0; id < 16; ++id)
        EXPECT_EQ(orvan.value(P(id)), "OrvanPLC." + orvanItems[id]) << id;
    // Each of these selector values must give the configuration set above, not a preset or an
    // empty map.
    for (const int selector : {3, 4, -1})
        EXPECT_EQ(client().configuration(selector), mine) << selector;
}

TEST_F(OpcClientTest, ThePlatformsExchangeIsEmpty)
{
    QSignalSpy connected(&client(), &OPCClient::connected);
    QSignalSpy disconnected(&client(), &OPCClient::disconnected);
    EXPECT_TRUE(client().scanForServers().isEmpty());
    for (const QString& server : {QString(), QStringLiteral("KalvoLernova.NuOPC.1")})
        EXPECT_FALSE(client().establishConnection(server));
    EXPECT_FALSE(client().isConnected());
    EXPECT_TRUE(client().server().isNull());
    // The range goes one id past either end of the sixteen ports, so ids without a port are
    // covered as well: a read gives 0 and a write reports failure.
    for (int id = -1; id <= 16; ++id) {
        EXPECT_EQ(client().value(P(id)), 0);
        EXPECT_FALSE(client().setValue(P(id), 5));
    }
    EXPECT_EQ(connected.count() + disconnected.count(), 0);
}

TEST_F(OpcClientTest, ConnectingThroughAnExchangeWithServers)
{
    RecordingExchange::Shared& ex = exchange({"A", "B"});
    QSignalSpy connected(&client(), &OPCClient::connected);
    QSignalSpy disconnected(&client(), &OPCClient::disconnected);
    OPCActivityDisplay display(nullptr);
    // The display learns of the connection through these two signals, so showsOnline() below also
    // checks that the client emits them at the right moments.
    QObject::connect(&client(), &OPCClient::connected, &display, &OPCActivityDisplay::on_opc_connected);
    QObject::connect(&client(), &OPCClient::disconnected, &display, &OPCActivityDisplay::on_opc_disconnected);
    EXPECT_FALSE(display.showsOnline());

    EXPECT_TRUE(client().establishConnection("A"));
    EXPECT_TRUE(display.showsOnline());
    EXPECT_FALSE(client().establishConnection(QString()));
    EXPECT_TRUE(client().isConnected()) << "an empty name leaves the connection alone";
    EXPECT_EQ(ex.closeCalls, 0);
    EXPECT_TRUE(client().establishConnection("B")) << "a new connection closes the old one first";
    EXPECT_EQ(ex.closeCalls, 1);
    // The exchange has no server C. The connection to B is closed before the attempt fails and is
    // not restored, so a failed switch leaves the client offline.
    EXPECT_FALSE(client().establishConnection("C"));
    EXPECT_FALSE(client().isConnected());
    EXPECT_FALSE(display.showsOnline());
    client().closeConnection();
    EXPECT_EQ(ex.closeCalls, 2) << "closing while not connected does nothing";
    // The two connects are A and B. The two disconnects are A making way for B, and B making way
    // for the failed attempt at C; the refused empty name and the extra close add none.
    EXPECT_EQ(connected.count(), 2);
    EXPECT_EQ(disconnected.count(), 2);
}

TEST_F(OpcClientTest, PopupMenuTogglesTheConnectionToTheLastServer)
{
    exchange({"S"});
    client().setLastServer("S");
    OPCPopupMenu menu;
    // Every entry toggles, whatever the menu's owner puts in.
    menu.addAction(QStringLiteral("first"));
    menu.addAction(QStringLiteral("second"));
    // The steps build on each other: the client starts offline, so the first click connects, the
    // next disconnects and the third connects again.
    for (const auto& [entry, connected] : {std::pair{"second", true}, {"first", false}, {"second", true}}) {
        // A menu closes when one of its entries is triggered, so it has to be opened again for
        // each click.
        menu.popup(QPoint(20, 20));
        ASSERT_TRUE(TestWait::windowExposed(&menu));
        clickEntry(&menu, entry);
        EXPECT_EQ(client().isConnected(), connected) << entry;
    }
}

} // namespace
