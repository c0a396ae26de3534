// OPC configuration files: the exact bytes written, what reading takes and refuses, and the
// name a save chooses.
#include "opcconfigurationfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using Configuration = OPCClient::Configuration;
using P = OPCClient::PortId_t;

// Gives an empty array when the file cannot be opened. The test that uses it asserts that the
// bytes are not empty before it compares them.
QByteArray fixture()
{
    QFile file(QStringLiteral(TESVIEW_TEST_DATA "/opc/ports.xml"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ampersand and the quotes have a meaning of their own in XML, so this name survives the round
// trip only if it is escaped on writing and decoded on reading.
const QString server = QStringLiteral("KalvoLernova.NuOPC & \"Co\"");

// One row for each port id. The filled rows 0, 1, 5 and 15 are DO_Port_0, DO_Port_1, DI_Port_1 and
// AI_Port_3; their texts include angle brackets and a letter outside ASCII. The other twelve stay
// empty.
QStringList rows()
{
    QStringList items(16);
    items[0] = QStringLiteral("OrvanPLC.EB0");
    items[1] = QStringLiteral("Box <1>.Ausgang");
    items[5] = QStringLiteral("Ventil ü");
    items[15] = QStringLiteral("OrvanPLC.AB7");
    return items;
}

TEST(OpcConfigurationFile, WritesTheExpectedBytesAndReadsBackTheFilledRows)
{
    const QByteArray expected = fixture();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(OpcConfigurationFile::toBytes(server, rows()), expected);

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("ports.xml"));
    ASSERT_TRUE(OpcConfigurationFile::save(name, server, rows()));
    QFile written(name);
    // Opened without the text flag, so line ends are compared exactly as they are on disk.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected);

    const auto contents = OpcConfigurationFile::load(name);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->server, server);
    EXPECT_EQ(contents->ports,
              (Configuration{{P::DO_Port_0, "OrvanPLC.EB0"},
                             {P::DO_Port_1, "Box <1>.Ausgang"},
                             {P::DI_Port_1, "Ventil ü"},
                             {P::AI_Port_3, "OrvanPLC.AB7"}}))
        << "empty rows stay unconfigured";
}

TEST(OpcConfigurationFile, WhatReadingTakes)
{
    // Each case is well-formed XML that must load, with the server and ports expected from it.
    // Whatever is not a known port name with an item is passed over and does not make the file
    // fail.
    const struct
    {
        const char* name;
        const char* xml;
        QString server;
        Configuration ports;
    } cases[] = {
        {"no port children", R"(<config server="S"/>)", "S", {}},
        {"any root name, no server", R"(<other><AO_Port_2 string="a"/></other>)", "", {{P::AO_Port_2, "a"}}},
        {"names in other case, unknown names, text and comments",
         R"(<config><do_port_0 string="x"/><Port string="y"/>text<!-- c --><DI_Port_3 string="z"/></config>)",
         "",
         {{P::DI_Port_3, "z"}}},
        {"the later item counts; an empty or missing one configures nothing",
         R"(<config><DO_Port_0 string="a"/><DO_Port_0 string="b"/><DO_Port_0 string=""/><DO_Port_1/></config>)",
         "",
         {{P::DO_Port_0, "b"}}},
    };
    for (const auto& c : cases) {
        const auto contents = OpcConfigurationFile::fromBytes(QByteArray(c.xml));
        ASSERT_TRUE(contents) << c.name;
        EXPECT_EQ(contents->server, c.server) << c.name;
        EXPECT_EQ(contents->ports, c.ports) << c.name;
    }
}

TEST(OpcConfigurationFile, RefusesWhatTheParserHadToRecover)
{
    // In order: no content, no XML, an element left open, a bare ampersand in an attribute, and a
    // second root element. Several of them hold a readable port entry, which must not come back as
    // a partial configuration.
    for (const char* xml : {"", "not xml", R"(<config><DO_Port_0 string="a"></config>)",
                            R"(<config server="a & b"><DO_Port_0 string="a"/></config>)",
                            R"(<config><DO_Port_0 string="a"/></config><second/>)"})
        EXPECT_FALSE(OpcConfigurationFile::fromBytes(QByteArray(xml))) << xml;
    QTemporaryDir dir;
    EXPECT_FALSE(OpcConfigurationFile::load(dir.filePath(QStringLiteral("missing.xml"))));
}

// An item or server as long as a line edit takes loads; one character longer, which the settings
// file would not keep, refuses the file.
TEST(OpcConfigurationFile, TakesTextsAsLongAsALineEditTakesAndNoLonger)
{
    // A quotation mark can take several characters in XML. The limit therefore has to count the
    // decoded text, not its length in the file.
    const QString longest(OPCClient::MAXITEM, QLatin1Char('"'));
    QStringList items(16, longest);
    auto contents = OpcConfigurationFile::fromBytes(OpcConfigurationFile::toBytes(longest, items));
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->ports.size(), 16);
    // Compared with == inside EXPECT_TRUE, so a failure does not print two strings of MAXITEM
    // characters.
    EXPECT_TRUE(contents->server == longest);
    items[7] += QLatin1Char('x');
    EXPECT_FALSE(OpcConfigurationFile::fromBytes(OpcConfigurationFile::toBytes(longest, items)));
    // Row 7 goes back to the permitted length, so that the server name alone is too long in the
    // last check.
    items[7] = longest;
    EXPECT_FALSE(OpcConfigurationFile::fromBytes(OpcConfigurationFile::toBytes(longest + QLatin1Char('x'), items)));
}

TEST(OpcConfigurationFile, SaveToAPlaceThatCannotBeWrittenIsReported)
{
    QTemporaryDir dir;
    QString reason;
    // The folders on this path do not exist. Saving does not create them; it fails and fills in
    // the reason.
    EXPECT_FALSE(
        OpcConfigurationFile::save(dir.filePath(QStringLiteral("no/such/folder/ports.xml")), server, rows(), &reason));
    EXPECT_FALSE(reason.isEmpty());
    const QString locked = dir.filePath(QStringLiteral("locked.xml"));
    // The temporary QFile creates the file and closes it again at the end of the statement. It
    // stays empty, so the size of 0 checked below shows that nothing was written to it.
    ASSERT_TRUE(QFile(locked).open(QIODevice::WriteOnly));
    // The folder is still writable, so putting a new file in place by renaming would be permitted
    // by the system. The refusal has to come from the permissions of the file itself.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner));
    EXPECT_FALSE(OpcConfigurationFile::save(locked, server, rows()));
    EXPECT_EQ(QFile(locked).size(), 0) << "the old file is left as it was";
}

TEST(OpcConfigurationFile, SaveNames)
{
    // Only the last part of the path decides: the dot in the folder a.b does not count as a
    // suffix. A name that ends in a dot has an empty suffix and gets the default, hence
    // "ports..xml", while any other suffix is kept.
    const struct
    {
        const char *chosen, *used;
    } cases[] = {{"/tmp/d/ports", "/tmp/d/ports.xml"},       {"/tmp/d/ports.cfg", "/tmp/d/ports.cfg"},
                 {"/tmp/d/ports.", "/tmp/d/ports..xml"},     {"/tmp/a.b/ports", "/tmp/a.b/ports.xml"},
                 {"/tmp/d/my.ports.x", "/tmp/d/my.ports.x"}, {"ports.xml", "ports.xml"}};
    for (const auto& c : cases)
        EXPECT_EQ(OpcConfigurationFile::withDefaultSuffix(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.used));
}

} // namespace
