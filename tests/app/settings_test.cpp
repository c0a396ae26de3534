#include "core/hosthistory.h"
#include "filehistory.h"
#include "settings.h"
#include "settingsfile.h"
#include "support/filesizelimit.h"
#include "support/globalsguard.h"
#include "support/pipewait.h"
#include "support/warningcatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <tuple>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <sys/stat.h>
#include <time.h>

namespace {

const QString kDefaultHost = QString::fromLatin1(DEFAULT_ROBOT_ADDRESS);

class SettingsTest : public ::testing::Test
{
protected:
    SettingsTest()
    {
        savedIniFile = iniFile;
        iniFile = dir.filePath(QStringLiteral(".tesview.ini"));
        TesView::fileHistory = &history;
        TesView::currentLanguage.clear();
        TesView::joystickSupport = true;
        TesView::options = ApplicationOptions{};
    }
    ~SettingsTest() override { iniFile = savedIniFile; }

    void writeIni(const QByteArray& contents)
    {
        QFile file(iniFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    QByteArray readIni() const
    {
        QFile file(iniFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString subdir(const QString& name)
    {
        QDir(dir.path()).mkpath(name);
        return QDir(dir.filePath(name)).canonicalPath();
    }

    GlobalsGuard guard;
    QString savedIniFile;
    QTemporaryDir dir;
    FileHistory history{5};
};

TEST_F(SettingsTest, WrittenSettingsReadBackTheSame)
{
    ApplicationOptions& o = TesView::options;
    o = {3000, 1400, 0, 1024, 700, -10, 20, 7, true, true};
    TesView::currentLanguage = QStringLiteral("de");
    TesView::joystickSupport = false;
    const QString older = subdir(QStringLiteral("\u00dcbungen")) + QStringLiteral("/R&D <1>.tsn");
    const QString newest = subdir(QStringLiteral("charts")) + QStringLiteral("/flow.tsn");
    history.add(subdir(QStringLiteral("old")) + QStringLiteral("/a.tsn"), 0);
    history.add(older, 1);
    history.add(newest, 0);
    SettingsRecord written;
    written.hosts = {QStringLiteral("robot-b"), QStringLiteral("10.0.0.7:9000"), QStringLiteral("robot-a")};
    written.opc.lastServer = QStringLiteral("OPC \"Server\" & Co");
    written.opc.ports = {
        {0, QStringLiteral("Box.Out0")}, {5, QStringLiteral("Box.<In1>")}, {15, QStringLiteral("Box.AI3")}};
    written.imagePort = 8123;
    ASSERT_TRUE(saveSettings(written));

    const QByteArray text = readIni();
    EXPECT_TRUE(text.contains(
        R"(<MainwindowSettings sizex="1024" sizey="700" posx="-10" posy="20" split="7" maximized="1" demomode="1"/>)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(R"(<iphistory i0="robot-a" i1="10.0.0.7:9000" i2="robot-b"/>)"));
    EXPECT_TRUE(text.contains(R"(DO_Port_0="Box.Out0" DI_Port_1="Box.&lt;In1&gt;" AI_Port_3="Box.AI3"/>)"));
    const QList<QByteArray> order = {"<Language>",
                                     "<CanvasSize",
                                     "<MainwindowSettings",
                                     "<iphistory",
                                     "<filehistory",
                                     "<opc",
                                     "<networking imageport=\"8123\"/>",
                                     "<nojoystick/>"};
    for (qsizetype i = 1; i < order.size(); ++i)
        EXPECT_LT(text.indexOf(order[i - 1]), text.indexOf(order[i])) << order[i].toStdString();

    o = {};
    TesView::currentLanguage.clear();
    TesView::joystickSupport = true;
    history.clear();
    SettingsRecord read;
    ASSERT_TRUE(loadSettings(read));
    EXPECT_EQ(o.canvasWidth, 3000);
    EXPECT_EQ(o.canvasHeight, 1400);
    EXPECT_EQ(o.stepMode, 1) << "the step mode is not stored";
    EXPECT_EQ(o.windowWidth, 1024);
    EXPECT_EQ(o.windowHeight, 700);
    EXPECT_EQ(o.windowX, -10);
    EXPECT_EQ(o.windowY, 20);
    EXPECT_EQ(o.split, 7);
    EXPECT_TRUE(o.maximized);
    EXPECT_TRUE(o.demoMode);
    EXPECT_EQ(TesView::currentLanguage, QStringLiteral("de"));
    EXPECT_FALSE(TesView::joystickSupport);
    EXPECT_EQ(read.hosts, written.hosts);
    EXPECT_EQ(read.opc.lastServer, written.opc.lastServer);
    EXPECT_EQ(read.opc.ports, written.opc.ports);
    EXPECT_EQ(read.imagePort, written.imagePort);
    ASSERT_EQ(history.count(), 3u);
    EXPECT_EQ(history.get(0), FileHistory::Entry(newest, StateBase_t::STATE));
    EXPECT_EQ(history.get(1), FileHistory::Entry(older, StateBase_t::STATECHART));
    EXPECT_EQ(QDir::currentPath(), subdir(QStringLiteral("charts"))) << "the newest entry's directory";
}

// The largest settings the program keeps: every list full, every text as long as it may be and
// made of the character that takes the most bytes where it is written (a quote in a value, '>' in
// the language). The file is many times larger than any one part the reader once took, and reads
// back whole; a text one character longer costs only its own entry.
TEST_F(SettingsTest, TheLargestSettingsTheWriterWritesReadBackWhole)
{
    const int longest = RootChildParser::MAXVALUE;
    const auto text = [longest](int index, char fill) {
        const QString head = QString::number(index) + QLatin1Char(':');
        return head + QString(longest - head.size(), QLatin1Char(fill));
    };
    TesView::currentLanguage = text(0, '>');
    for (int i = 0; i < 5; ++i)
        history.add(QLatin1Char('/') + text(i, '"').left(longest - 1), i % 2);
    SettingsRecord written;
    for (int i = 0; i < HostHistory::MAXHOSTS; ++i)
        written.hosts.append(text(i, '"'));
    written.opc.lastServer = text(99, '"');
    for (int id = 0; id < 16; ++id)
        written.opc.ports.insert(id, text(id, '"'));
    written.imagePort = 0;
    TesView::joystickSupport = false;
    ASSERT_TRUE(saveSettings(written));
    const qint64 size = QFileInfo(iniFile).size();
    EXPECT_GT(size, 8000000) << "the texts were written";
    EXPECT_LT(size, SettingsFile::MAXBYTES);

    const auto recent = [this] {
        QStringList paths;
        for (const FileHistory::Entry& entry : history)
            paths.append(entry.first);
        return paths;
    };
    const QStringList recentWritten = recent();
    ASSERT_EQ(recentWritten.size(), 5);
    history.clear();
    TesView::currentLanguage.clear();
    TesView::joystickSupport = true;
    WarningCatcher warnings;
    SettingsRecord read;
    ASSERT_TRUE(loadSettings(read));
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join('\n').left(300).toStdString();
    EXPECT_TRUE(TesView::currentLanguage == text(0, '>'));
    EXPECT_TRUE(read.hosts == written.hosts);
    EXPECT_TRUE(read.opc.lastServer == written.opc.lastServer);
    EXPECT_TRUE(read.opc.ports == written.opc.ports);
    EXPECT_EQ(read.imagePort, 0u);
    EXPECT_FALSE(TesView::joystickSupport);
    EXPECT_TRUE(recent() == recentWritten);

    written.opc.ports[3] += QLatin1Char('"');
    ASSERT_TRUE(saveSettings(written));
    ASSERT_TRUE(loadSettings(read));
    EXPECT_FALSE(read.opc.ports.contains(3)) << "the text too long to be read back is left out";
    EXPECT_EQ(read.opc.ports.size(), 15);
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join('\n').left(300).toStdString();
}

TEST_F(SettingsTest, StoredDirectoryBecomesCurrentWithoutHistory)
{
    const QString stored = subdir(QStringLiteral("work"));
    writeIni("<Settings><filehistory dir=\"" + stored.toUtf8() + "\"/></Settings>");
    SettingsRecord record;
    ASSERT_TRUE(loadSettings(record));
    EXPECT_EQ(QDir::currentPath(), stored);
    EXPECT_TRUE(history.isEmpty());
}

// Elements of a settings file, one case each, and what must have been read from them.
struct ElementCase
{
    const char* name;
    const char* elements;
    std::function<void(const SettingsRecord&, const FileHistory&)> check;
};

TEST_F(SettingsTest, EachElementIsReadAndBadValuesKeepTheirDefaults)
{
    const ApplicationOptions& o = TesView::options;
    const ElementCase cases[] = {
        {"window values that do not convert",
         R"(<MainwindowSettings sizex="wide" sizey="0" posx="-5" posy="x" split="7"/>)",
         [&](auto&, auto&) {
             EXPECT_EQ(o.windowWidth, 800);
             EXPECT_EQ(o.windowHeight, 600);
             EXPECT_EQ(o.windowX, -5);
             EXPECT_EQ(o.windowY, 0);
             EXPECT_EQ(o.split, 7);
         }},
        {"flags", R"(<MainwindowSettings maximized="5" demomode="yes"/>)",
         [&](auto&, auto&) {
             EXPECT_TRUE(o.maximized);
             EXPECT_FALSE(o.demoMode);
         }},
        {"canvas without y", R"(<CanvasSize x="3000"/>)",
         [&](auto&, auto&) {
             EXPECT_EQ(o.canvasWidth, 3000);
             EXPECT_EQ(o.canvasHeight, 2000);
         }},
        {"canvas out of range", R"(<CanvasSize x="50" y="999999"/>)",
         [&](auto&, auto&) {
             EXPECT_EQ(o.canvasWidth, 200);
             EXPECT_EQ(o.canvasHeight, 20000);
         }},
        {"canvas garbage", R"(<CanvasSize x="" y="abc"/>)",
         [&](auto&, auto&) {
             EXPECT_EQ(o.canvasWidth, 2000);
             EXPECT_EQ(o.canvasHeight, 2000);
         }},
        {"host list with a gap", R"(<iphistory i0="a" i1="b" i3="d"/>)",
         [](const SettingsRecord& r, auto&) {
             EXPECT_EQ(r.hosts, (QStringList{"b", "a"}));
         }},
        {"empty host list", R"(<iphistory i0=""/>)",
         [](const SettingsRecord& r, auto&) { EXPECT_EQ(r.hosts, QStringList{kDefaultHost}); }},
        {"history kinds",
         R"(<filehistory i0="/x/one.tsn" t0="1" i1="/x/two.tsn" t1="2" i2="/x/three.tsn" i3="/x/four.tsn" t3="x"/>)",
         [](auto&, const FileHistory& h) {
             ASSERT_EQ(h.count(), 3u);
             EXPECT_EQ(h.get(0), FileHistory::Entry("/x/four.tsn", StateBase_t::STATE));
             EXPECT_EQ(h.get(1), FileHistory::Entry("/x/three.tsn", StateBase_t::STATE));
             EXPECT_EQ(h.get(2), FileHistory::Entry("/x/one.tsn", StateBase_t::STATECHART));
         }},
        {"history ends at an empty path", R"(<filehistory i0="/a.tsn" t0="0" i1="" i2="/c.tsn"/>)",
         [](auto&, const FileHistory& h) { EXPECT_EQ(h.count(), 1u); }},
        {"opc ports", R"(<opc lastServer="S" DO_Port_0="" AI_Port_3="item" XX_Port_9="no"/>)",
         [](const SettingsRecord& r, auto&) {
             EXPECT_EQ(r.opc.lastServer, QStringLiteral("S"));
             EXPECT_EQ(r.opc.ports, (QMap<int, QString>{{15, "item"}}));
         }},
        {"opc without ports", R"(<opc/>)",
         [](const SettingsRecord& r, auto&) {
             EXPECT_EQ(r.opc.lastServer, QString());
             EXPECT_TRUE(r.opc.ports.isEmpty());
         }},
        {"no opc", R"(<Foo lastServer="S"/>)",
         [](const SettingsRecord& r, auto&) { EXPECT_FALSE(r.opc.lastServer.has_value()); }},
        {"image port", R"(<networking imageport="0"/><networking imageport="65535"/>)",
         [](const SettingsRecord& r, auto&) { EXPECT_EQ(r.imagePort, 65535u); }},
        {"image port out of range or no number",
         R"(<networking imageport="65536"/><networking imageport="-1"/><networking imageport="80x"/>)",
         [](const SettingsRecord& r, auto&) { EXPECT_FALSE(r.imagePort.has_value()); }},
        {"repeated language", R"(<Language>de</Language><Language>fr</Language>)",
         [](auto&, auto&) { EXPECT_EQ(TesView::currentLanguage, QStringLiteral("fr")); }},
        {"empty language", R"(<Language/>)", [](auto&, auto&) { EXPECT_EQ(TesView::currentLanguage, QString()); }},
        {"joystick off", R"(<nojoystick/>)", [](auto&, auto&) { EXPECT_FALSE(TesView::joystickSupport); }},
        {"damaged after two elements", R"(<Language>de</Language><CanvasSize x="3000" y="3000"/><Mainwindow)",
         [&](auto&, auto&) {
             EXPECT_EQ(TesView::currentLanguage, QStringLiteral("de"));
             EXPECT_EQ(o.canvasWidth, 3000);
         }},
    };
    for (const ElementCase& c : cases) {
        SCOPED_TRACE(c.name);
        TesView::currentLanguage.clear();
        TesView::joystickSupport = true;
        history.clear();
        // The root's name is not looked at.
        writeIni(QByteArray("<?xml version=\"1.0\"?>\n<Anything>") + c.elements + "</Anything>");
        SettingsRecord record;
        ASSERT_TRUE(loadSettings(record));
        c.check(record, history);
    }
}

TEST_F(SettingsTest, MissingUnreadableOrEmptyFile)
{
    const struct
    {
        const char* name;
        std::optional<QByteArray> contents;
        bool loaded;
        QStringList hosts;
    } cases[] = {
        {"missing", std::nullopt, true, {kDefaultHost}},
        {"empty", QByteArray(), false, {}},
        {"not XML", QByteArray("just some words"), false, {}},
        {"binary", QByteArray("\x00\xff\x01<\x02", 5), false, {}},
        {"cut off inside the start tag of its first element", QByteArray("<Settings>\n  <"), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(iniFile);
        if (c.contents)
            writeIni(*c.contents);
        TesView::options = {1, 1, 0, 1, 1, 1, 1, 7, true, true};
        SettingsRecord record;
        record.hosts = QStringList{"left over"};
        EXPECT_EQ(loadSettings(record), c.loaded);
        EXPECT_EQ(record.hosts, c.hosts);
        EXPECT_EQ(TesView::currentLanguage, QString());
        ApplicationOptions expected;
        expected.split = 7; // the defaults leave split alone
        const ApplicationOptions& o = TesView::options;
        EXPECT_EQ(std::tie(o.canvasWidth, o.canvasHeight, o.stepMode, o.windowWidth, o.windowHeight, o.windowX,
                           o.windowY, o.split, o.maximized, o.demoMode),
                  std::tie(expected.canvasWidth, expected.canvasHeight, expected.stepMode, expected.windowWidth,
                           expected.windowHeight, expected.windowX, expected.windowY, expected.split,
                           expected.maximized, expected.demoMode));
    }
}

TEST_F(SettingsTest, FailedWriteIsReportedAndLinkedFileIsWrittenThrough)
{
    SettingsRecord record;
    const QString saved = iniFile;
    iniFile = dir.filePath(QStringLiteral("missing/dir/.tesview.ini"));
    EXPECT_FALSE(saveSettings(record));
    EXPECT_FALSE(QFile::exists(iniFile));

    // A file kept elsewhere and linked in stays linked.
    iniFile = saved;
    const QString real = dir.filePath(QStringLiteral("dotfiles.ini"));
    ASSERT_TRUE(QFile::link(real, iniFile));
    TesView::currentLanguage = QStringLiteral("de");
    ASSERT_TRUE(saveSettings(record));
    EXPECT_TRUE(QFileInfo(iniFile).isSymLink());
    EXPECT_TRUE(readIni().contains("<Language>de</Language>"));
}

// A quit with the settings the run started with leaves the file alone; any change replaces it,
// also one that keeps the file's length.
TEST_F(SettingsTest, OnlyChangedSettingsAreWritten)
{
    const auto inode = [this] {
        struct stat st
        {};
        return ::stat(QFile::encodeName(iniFile).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    SettingsRecord record;
    record.imagePort = 8123;
    ASSERT_TRUE(saveSettings(record));
    const ino_t first = inode();
    ASSERT_NE(first, ino_t(0));
    ASSERT_TRUE(saveSettings(record));
    EXPECT_EQ(inode(), first);

    record.imagePort = 8124;
    const qint64 length = QFileInfo(iniFile).size();
    ASSERT_TRUE(saveSettings(record));
    EXPECT_NE(inode(), first);
    EXPECT_EQ(QFileInfo(iniFile).size(), length);
    EXPECT_TRUE(readIni().contains("8124"));
}

// A hand-written settings file with a language, a canvas size and two recent files, followed by
// `more`.
QByteArray settingsFile(const QByteArray& more = {}, const QByteArray& beforeRoot = {})
{
    return "<?xml version=\"1.0\"?>\n" + beforeRoot + "<Settings>\n  <Language>de</Language>\n"
        + "  <CanvasSize x=\"3000\" y=\"1500\"/>\n"
        + "  <filehistory i0=\"/p/older.tsn\" t0=\"1\" i1=\"/p/newer.tsn\" t1=\"0\"/>\n" + more + "</Settings>\n";
}

QByteArray addressList(int count)
{
    QByteArray bytes = "  <iphistory";
    for (int i = 0; i < count; ++i)
        bytes += " i" + QByteArray::number(i) + "=\"127.0.0.1:" + QByteArray::number(40000 + i) + '"';
    return bytes + "/>\n";
}

QByteArray recentFiles(int count)
{
    QByteArray bytes = "  <filehistory";
    for (int i = 0; i < count; ++i)
        bytes += " i" + QByteArray::number(i) + "=\"/p/f" + QByteArray::number(i) + ".tsn\" t" + QByteArray::number(i)
            + "=\"0\"";
    return bytes + "/>\n";
}

QStringList addresses(int newest, int oldest)
{
    QStringList hosts;
    for (int port = newest; port >= oldest; --port)
        hosts.append(QStringLiteral("127.0.0.1:%1").arg(port));
    return hosts;
}

QByteArray asUtf16(const QByteArray& utf8)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QByteArray text = utf8;
    text.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>");
    return encoder(QString::fromUtf8(text));
}

// The language, the canvas size, the recent files and the addresses that the file must give.
struct Kept
{
    QStringList recent = {"/p/newer.tsn", "/p/older.tsn"};
    QStringList hosts = {kDefaultHost};
};

// Lists as one line, so that a failure shows them.
std::string joined(const QStringList& list)
{
    return list.join(QLatin1Char(' ')).toStdString();
}

std::string recentPaths(const FileHistory& history)
{
    QStringList paths;
    for (const FileHistory::Entry& entry : history)
        paths.append(entry.first);
    return joined(paths);
}

// A hand-written file with quotes inside single-quoted values reads whole, and so does what the
// program writes of it, with each quote six bytes long.
TEST_F(SettingsTest, HandWrittenQuotesReadBackAfterTheWriterEscapesThem)
{
    QByteArray opc = "<opc lastServer='S'";
    for (int id = 0; id < 16; ++id)
        opc += " " + opcPortAttributeName(id).toUtf8() + "='" + QByteArray(7500, '"') + "'";
    writeIni(settingsFile(opc + "/>\n  <networking imageport=\"0\"/>\n  <nojoystick/>\n"));
    for (const char* pass : {"read", "written and read again"}) {
        SCOPED_TRACE(pass);
        TesView::joystickSupport = true;
        WarningCatcher warnings;
        SettingsRecord record;
        ASSERT_TRUE(loadSettings(record));
        EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join('\n').toStdString();
        EXPECT_EQ(record.opc.ports.size(), 16);
        EXPECT_TRUE(record.opc.ports.value(15) == QString(7500, QLatin1Char('"')));
        EXPECT_EQ(record.imagePort, 0u);
        EXPECT_FALSE(TesView::joystickSupport);
        ASSERT_TRUE(saveSettings(record));
    }
    EXPECT_GT(QFileInfo(iniFile).size(), 16 * 7500 * 6);
}

// What a person built up survives what makes a parser refuse part of the file: each case costs
// at most its own element (or what of a list goes beyond its bound), both when read and after
// the settings are written back.
TEST_F(SettingsTest, DamagedOrOverlongPartsCostOnlyThemselves)
{
    const QByteArray base = settingsFile();
    const QByteArray comment = "<!-- " + QByteArray(4200000, 'x') + " -->\n";
    const struct
    {
        const char* name;
        QByteArray bytes;
        Kept kept;
    } cases[] = {
        {"300 addresses", settingsFile(addressList(300)), {.hosts = addresses(40299, 40280)}},
        {"1,000 recent files",
         settingsFile(recentFiles(1000)),
         {.recent = {"/p/f999.tsn", "/p/f998.tsn", "/p/f997.tsn", "/p/f996.tsn", "/p/f995.tsn"}}},
        // Their 20,000 different names end the read; what came before them counts.
        {"10,000 recent files", settingsFile(recentFiles(10000)), {}},
        {"more recent files than kept, one twice, one of no kind",
         settingsFile(R"(<filehistory i0="/p/a.tsn" i1="/p/b.tsn" i2="/p/c.tsn" i3="/p/a.tsn" i4="/p/d.tsn" t4="7"/>)"),
         {.recent = {"/p/a.tsn", "/p/c.tsn", "/p/b.tsn", "/p/newer.tsn", "/p/older.tsn"}}},
        {"a 4 MB comment before the root", settingsFile({}, comment), {}},
        {"a 4 MB comment between elements", settingsFile(comment), {}},
        {"a DOCTYPE line", settingsFile({}, "<!DOCTYPE Settings>\n"), {}},
        {"UTF-16 with a byte order mark", asUtf16(base), {}},
        {"NUL bytes after the end", base + QByteArray(8192, '\0'), {}},
        {"a damaged element", settingsFile("<MainwindowSettings sizex=\"1024 sizey=\"700\"/>\n"), {}},
        {"an element cut short", settingsFile("<opc lastServer=\"x\"\n"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeIni(c.bytes);
        for (const char* pass : {"read", "written and read again"}) {
            SCOPED_TRACE(pass);
            TesView::currentLanguage.clear();
            history.clear();
            SettingsRecord record;
            EXPECT_TRUE(loadSettings(record));
            EXPECT_EQ(TesView::currentLanguage.toStdString(), "de");
            EXPECT_EQ(TesView::options.canvasWidth, 3000);
            EXPECT_EQ(TesView::options.canvasHeight, 1500);
            EXPECT_EQ(recentPaths(history), joined(c.kept.recent));
            EXPECT_EQ(joined(record.hosts), joined(c.kept.hosts));
            EXPECT_TRUE(saveSettings(record));
        }
    }
}

// The processor time this thread spent on one read of the settings file, the least of two runs:
// other programs on the machine change the wall clock, hardly this.
double readSeconds(const QByteArray& bytes, const std::function<void()>& prepare)
{
    double least = 0;
    for (int run = 0; run < 2; ++run) {
        QFile file(iniFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return -1;
        file.close();
        prepare();
        timespec before{}, after{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
        SettingsRecord record;
        loadSettings(record);
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
        const double seconds = double(after.tv_sec - before.tv_sec) + double(after.tv_nsec - before.tv_nsec) / 1e9;
        least = run == 0 ? seconds : qMin(least, seconds);
    }
    return least;
}

// Names of that shape, numbered from 0, up to size bytes.
QByteArray distinct(qsizetype size, const QByteArray& before, const QByteArray& after)
{
    QByteArray names;
    for (int i = 0; names.size() < size; ++i)
        names += before + QByteArray::number(i) + after;
    return names;
}

// Files made to take a parser's time or memory, none larger than 4.5 MiB, cost no more than a
// plain file of 4 MiB of small elements read beside them in the same run; a path that grows with
// the square of the file costs hundreds of times more. The settings beside the hostile part are still read.
TEST_F(SettingsTest, HostileShapesReadFastAndCostOnlyThemselves)
{
    const qsizetype size = 4 * 1024 * 1024;
    const auto repeated = [size](const QByteArray& unit) { return unit.repeated(size / unit.size()); };
    QByteArray laughs = "<!DOCTYPE Settings [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i)
        laughs += "<!ENTITY l" + QByteArray::number(i) + " \"" + ("&l" + QByteArray::number(i - 1) + ";").repeated(10)
            + "\">";
    laughs += "]>\n";
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"entities that expand a billion times", settingsFile("<opc lastServer=\"&l9;\">&l9;</opc>\n", laughs)},
        {"references to an entity of 125,000 characters, before the settings",
         settingsFile({}, "<!DOCTYPE Settings [<!ENTITY b \"" + QByteArray(125000, 'x') + "\">]>\n")
             .replace("<Settings>\n", "<Settings>\n<opc>" + QByteArray("&b;x").repeated(200000) + "</opc>\n")},
        {"deep nesting", settingsFile("<opc>" + repeated("<a>") + "</opc>\n")},
        {"a list of 30,000 entries in pieces",
         settingsFile(addressList(30000).replace("127.0.0.1:", "") + repeated("<!---->"))},
        {"tiny damaged elements", settingsFile(repeated("<opc a=/>"))},
        {"quotes that never close", settingsFile(repeated("<opc a=\"x "))},
        {"namespaces", settingsFile("<opc" + repeated(" xmlns:n=\"urn:x\"") + "/>\n")},
        {"distinct element names", settingsFile(distinct(size, "<e", "/>"))},
        {"distinct entity references", settingsFile("<opc>" + distinct(size, "&e", ";") + "</opc>\n")},
        {"distinct processing instruction targets", settingsFile(distinct(size, "<?p", "?>"))},
    };
    const auto prepare = [this] {
        TesView::currentLanguage.clear();
        TesView::options = ApplicationOptions{};
        history.clear();
    };
    const QByteArray plain = settingsFile(repeated("<nojoystick/>"));
    const double plainSeconds = readSeconds(plain, prepare);
    ASSERT_GT(plainSeconds, 0.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.bytes.size(), plain.size() + 512 * 1024);
        const double ratio = readSeconds(c.bytes, prepare) / plainSeconds;
        EXPECT_LT(ratio, 5.0) << "against a plain file of 4 MiB";
        EXPECT_EQ(TesView::currentLanguage.toStdString(), "de");
        EXPECT_EQ(TesView::options.canvasWidth, 3000);
        EXPECT_EQ(history.count(), 2u);
    }
}

// libxml2 takes no more than MAXNAMES different names, whichever way they come: one more is damage,
// told as such however the names fall in what libxml2 reads at a time; well past them the read
// ends, and what follows is not read. Short of them nothing is lost.
TEST(RootChildParser, DifferentNamesAreBounded)
{
    const auto numbered = [](int count, const QByteArray& before, const QByteArray& after) {
        QByteArray names;
        for (int i = 0; i < count; ++i)
            names += before + QByteArray::number(i) + after;
        return names;
    };
    const struct
    {
        const char* name;
        std::function<QByteArray(int)> names;
        // The first problem is the one told, and a reference is one.
        bool references = false;
    } cases[] = {
        {"element names", [&](int n) { return numbered(n, "<e", "/>"); }},
        {"attribute names", [&](int n) { return numbered(n, "<a n", "=\"\"/>"); }},
        {"entity references in text", [&](int n) { return "<a>" + numbered(n, "&r", ";") + "</a>"; }, true},
        {"entity references in a value", [&](int n) { return "<a v=\"" + numbered(n, "&r", ";") + "\"/>"; }, true},
        {"processing instruction targets", [&](int n) { return numbered(n, "<?p", "?>"); }},
    };
    const int bound = RootChildParser::MAXNAMES;
    for (const auto& c : cases) {
        for (const int count : {bound - 100, bound + 1, bound + 4000}) {
            SCOPED_TRACE(testing::Message() << count << " " << c.name);
            const QByteArray bytes = "<S><Language>de</Language>" + c.names(count) + "<CanvasSize x=\"3000\"/></S>";
            QStringList read;
            RootChildParser parser;
            parser.parse(bytes, [&read](const SettingsElement& element) {
                if (element.name == QLatin1String("Language") || element.name == QLatin1String("CanvasSize"))
                    read.append(element.name);
            });
            if (count < bound) {
                EXPECT_EQ(joined(read), "Language CanvasSize");
            }
            if (count > bound + 1000) {
                EXPECT_EQ(joined(read), "Language");
            }
            if (c.references) {
                EXPECT_TRUE(parser.problem().startsWith(QStringLiteral("line 1: a reference to the entity r0")));
            } else {
                EXPECT_EQ(parser.problem().contains(QStringLiteral("more than %1 different names").arg(bound)),
                          count > bound)
                    << parser.problem().toStdString();
            }
        }
    }
}

// What the document type declaration declares counts for nothing, and no declaration of it makes
// damage: what follows it is read. Only a reference to what it declares, and a declaration XML does
// not allow, are damage, as far as libxml2 reads past it.
TEST(RootChildParser, TheDocumentTypeDeclarationCountsForNothing)
{
    const auto list = [](int count, const QByteArray& first, const QByteArray& name) {
        QByteArray values = "(" + first;
        for (int i = 0; i < count; ++i)
            values += "|" + name + QByteArray::number(i);
        return values + ")";
    };
    const int many = 8193;
    const struct
    {
        const char* name;
        QByteArray declaration;
        const char* problem = "";
        const char* language = "de";
        bool read = true;
    } cases[] = {
        {"a content model of a list", "<!DOCTYPE Settings [<!ELEMENT x " + list(many, "a", "a") + "*>]>"},
        {"mixed content", "<!DOCTYPE Settings [<!ELEMENT x " + list(many, "#PCDATA", "n") + "*>]>"},
        {"one declaration of two lists",
         "<!DOCTYPE Settings [<!ATTLIST x a " + list(5001, "v", "v") + " #IMPLIED b " + list(5001, "w", "w")
             + " #IMPLIED>]>"},
        {"']' and '>' in literals, comments and instructions",
         "<!DOCTYPE Settings SYSTEM 'a]>' [<!ATTLIST x n CDATA \"]>\"><!-- ]> --><?p ]> ?>]  >"},
        {"two of them, after a comment", "<!-- c --><!DOCTYPE S><!DOCTYPE Settings [<!ENTITY e 'x'>]>",
         "line 1: StartTag: invalid element name", "de", false},
        {"an entity, referred to", "<!DOCTYPE Settings [<!ENTITY h 'x'>]>", "line 2: a reference to the entity h",
         "de&h;"},
        {"one that never ends", "<!DOCTYPE Settings [<!ELEMENT x ANY>\n<!-- ]> -->\n",
         "line 4: internal error: xmlParseInternalSubset: error detected in Markup declaration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList read;
        RootChildParser parser;
        parser.parse(c.declaration + "\n<Settings><Language>" + c.language + "</Language><CanvasSize/></Settings>",
                     [&read](const SettingsElement& element) { read.append(element.name + ':' + element.text); });
        EXPECT_EQ(parser.problem().toStdString(), c.problem);
        EXPECT_EQ(joined(read), c.read ? "Language:de CanvasSize:" : "");
    }
}

// The defaults and namespaces a document type declaration gives, and the entities it declares, are
// not the file's, also after a damaged XML declaration. Damage there is told.
TEST(RootChildParser, WhatTheDocumentTypeDeclarationDeclaresIsNotTheFiles)
{
    const QByteArray defaults = "<!DOCTYPE Settings [<!ATTLIST iphistory i0 CDATA \"evil.example\">"
                                "<!ATTLIST CanvasSize x CDATA \"2999\" y CDATA \"1499\">"
                                "<!ATTLIST Settings xmlns:p CDATA \"urn:x\"><!ENTITY e \"x\">]>\n";
    const struct
    {
        const char* name;
        QByteArray prolog;
        const char* problem;
    } cases[] = {
        {"a well-formed prolog", "<?xml version=\"1.0\"?>\n<!-- c -->\n<?note x?>\n" + defaults, ""},
        {"an XML declaration without its '?'", "<?xml version=\"1.0\">\n" + defaults, "line 1: Blank needed here"},
        {"an XML declaration with a stray name", "<?xml version=\"1.0\" x>\n" + defaults,
         "line 1: parsing XML declaration: '?>' expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList read;
        RootChildParser parser;
        parser.parse(c.prolog + "<Settings><Language>de</Language><iphistory/><CanvasSize/><opc lastServer=\"&e;\"/>"
                         + "<p:iphistory i0=\"h\"/></Settings>",
                     [&read](const SettingsElement& element) {
                         QString seen = element.name + QLatin1Char(':') + element.text;
                         for (auto it = element.attributes.cbegin(); it != element.attributes.cend(); ++it)
                             seen += QLatin1Char(' ') + it.key() + QLatin1Char('=') + it.value();
                         read.append(seen);
                     });
        EXPECT_EQ(joined(read), "Language:de iphistory: CanvasSize: opc: lastServer= p:iphistory: i0=h");
        const QString entity = QStringLiteral("line %1: a reference to the entity e").arg(c.prolog.count('\n') + 1);
        EXPECT_EQ(parser.problem().toStdString(), *c.problem ? c.problem : entity.toStdString());
    }
}

// The lines of libxml2's problems, also those in its words, are the file's, whatever stands before
// the root.
TEST(RootChildParser, LinesAreTheFilesAfterAnyProlog)
{
    const QByteArray body = "<Settings>\n<Language>de</Language>\n<x>\n</Settings>\n";
    const auto problem = [](const QByteArray& bytes) {
        RootChildParser parser;
        parser.parse(bytes, [](const SettingsElement&) {});
        return parser.problem();
    };
    const QString alone = problem(body);
    ASSERT_TRUE(alone.startsWith(QStringLiteral("line 4: "))) << alone.toStdString();
    ASSERT_TRUE(alone.contains(QStringLiteral(" line 3 "))) << "libxml2 names the line of <x>";
    for (const QByteArray& prolog : {QByteArray("<?xml version=\"1.0\"?>\n<!-- one\ntwo -->\n\n"),
                                     QByteArray("<!DOCTYPE Settings [\n\n]>\n\n"), QByteArray("\n\r\n\n\n")}) {
        SCOPED_TRACE(prolog.toStdString());
        EXPECT_EQ(problem(prolog + body).toStdString(),
                  QString(alone)
                      .replace(QStringLiteral(" line 3 "), QStringLiteral(" line 7 "))
                      .replace(QStringLiteral("line 4: "), QStringLiteral("line 8: "))
                      .toStdString());
    }
}

template <typename Error>
void countError(void* errors, Error error)
{
    if (error && error->level >= XML_ERR_ERROR)
        ++*static_cast<int*>(errors);
}

// The elements directly inside the root of libxml2's tree of bytes, as "name a=v b=w: text" (the
// text of a first child that is text), read in recover mode or without; unset where libxml2 reads
// no document, and, without recover mode, where it reports an error (as xmllint --noout does).
std::optional<QStringList> libxml2Children(const QByteArray& bytes, bool recover)
{
    int errors = 0;
    xmlSetStructuredErrorFunc(&errors, countError);
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | (recover ? XML_PARSE_RECOVER : 0));
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    const xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!root || (!recover && errors > 0)) {
        xmlFreeDoc(doc);
        return std::nullopt;
    }
    const auto text = [](const xmlChar* chars) { return QString::fromUtf8(reinterpret_cast<const char*>(chars)); };
    QStringList children;
    for (const xmlNode* child = root->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        QStringList attributes;
        for (const xmlAttr* a = child->properties; a; a = a->next) {
            xmlChar* value = xmlNodeListGetString(doc, a->children, 1);
            attributes.append(text(a->name) + '=' + text(value ? value : BAD_CAST ""));
            xmlFree(value);
        }
        attributes.sort();
        const xmlNode* first = child->children;
        const QString content = first && first->type == XML_TEXT_NODE ? text(first->content).trimmed() : QString();
        children.append((QStringList{text(child->name)} + attributes).join(' ') + ": " + content);
    }
    xmlFreeDoc(doc);
    return children;
}

// What the reader hands over, described as libxml2Children() describes it, and its problem.
std::pair<QStringList, QString> readChildren(const QByteArray& bytes)
{
    QStringList read;
    RootChildParser parser;
    parser.parse(bytes, [&read](const SettingsElement& element) {
        QStringList attributes;
        for (auto it = element.attributes.cbegin(); it != element.attributes.cend(); ++it)
            attributes.append(it.key() + '=' + it.value());
        attributes.sort();
        read.append((QStringList{element.name} + attributes).join(' ') + ": " + element.text.trimmed());
    });
    return {read, parser.problem()};
}

// Prologs, and what may stand inside and after the root, in the shapes the XML grammar gives them,
// well-formed and damaged, around a root of sound settings; libxml2 itself is the judge. Where it
// reads the file without an error, the reader reads all of it without a problem; otherwise the
// reader finds a problem, so that the file is kept, and keeps every setting libxml2's tree keeps in
// recover mode.
TEST(RootChildParser, ReadsWhatLibxml2ReadsAndNeverLessThanItRecovers)
{
    const QByteArray many(9000, '=');
    const QList<QByteArray> declarations = {
        "<?xml version=\"1.0\"?>",
        "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>",
        "<?xml version=\"1.0\" standalone=\"maybe\"?>",
        "<?xml version=\"1.0\">",
        "<?xml encoding=\"UTF-8\"?>",
        "<?xml version=\"1.0\" x=\"y\"?>",
        "<?xml?>",
    };
    // Before the root, and some also inside or after it.
    const QList<QByteArray> misc = {
        " ",
        "\n",
        "\r\n\t",
        "<!-- c -->",
        "<!---->",
        "<!-- a < b & c > d -->",
        "<!-- <Settings><Language>xx</Language></Settings> -->",
        "<!-- -- -->",
        "<!-- never closed",
        "<!- x ->",
        "<?note use a < b here?>",
        "<?note example: <Settings><Language>xx</Language></Settings> ?>",
        "<?pi a <?>",
        "<?pi?>",
        "<? x?>",
        "<?XML x?>",
        "<?xml-stylesheet href=\"a.css\"?>",
        "<?pi never closed",
        "<?xml version=\"1.0\"?>",
        "<!DOCTYPE Settings>",
        "<!DOCTYPE Settings SYSTEM \"a>b.dtd\">",
        "<!DOCTYPE Settings PUBLIC \"-//x//y\" 'z.dtd' [<!ELEMENT Settings ANY>]>",
        "<!DOCTYPE Settings [<!ATTLIST iphistory i0 CDATA \"evil\" i7 CDATA \"evil\">]>",
        "<!DOCTYPE Settings [<!ENTITY e \"<Language>xx</Language>\"><!ENTITY % p \"\">%p;]>",
        "<!DOCTYPE Settings [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>",
        "<!DOCTYPE Settings [<!-- ]> --><?p ]>?><!ATTLIST x a CDATA ']>'>]>",
        "<!DOCTYPE S [<!ELEMENT x ANY>",
        "<!DOCTYPE>",
        "<!x>",
        "< x",
        "<1>",
        "</x>",
        "text",
        "&amp;",
        "]]>",
        "<![CDATA[x]]>",
        "<x/>",
        "<x>",
        "<!-- <a " + many + " -->",
        "<?pi <a " + many + " ?>",
    };
    const QList<QByteArray> inside = {
        "<![CDATA[<a " + many + "]]>",
        "<![CDATA[ never closed",
        "a < b",
        "<Language>fr</Language",
        "<b>",
        "</b>",
        "&",
        "&#0;",
        "<CanvasSize x=\"1\" x=\"2\"/>",
        "<t:opc/>",
        "<a " + many.left(20) + "/>",
    };
    const QByteArray settings =
        "<Settings>\n  <Language>de</Language>\n@  <CanvasSize x=\"1234\" y=\"987\"/>\n"
        "  <iphistory i0=\"10.0.0.1\" i1=\"10.0.0.2\"/>\n"
        "  <filehistory i0=\"/p/older.tsn\" t0=\"1\" i1=\"/p/newer.tsn\" t1=\"0\"/>\n</Settings>";
    const QStringList sound = readChildren(QByteArray(settings).replace('@', "")).first;
    ASSERT_EQ(sound.size(), 4) << joined(sound);
    const auto file = [&settings](const QByteArray& before, const QByteArray& within, const QByteArray& after) {
        return before + QByteArray(settings).replace('@', within) + after;
    };
    QList<QByteArray> files;
    for (const QByteArray& m : misc) {
        files.append(file("<?xml version=\"1.0\"?>\n" + m + "\n", {}, {}));
        files.append(file({}, m, {}));
        files.append(file({}, {}, m));
    }
    for (const QByteArray& d : declarations)
        files.append(file(d + "\n", {}, {}));
    for (const QByteArray& i : inside)
        files.append(file("<?xml version=\"1.0\"?>\n", i, {}));
    // And a few thousand of them together.
    std::mt19937 random(1);
    const auto pick = [&random](const QList<QByteArray>& from) {
        return from.at(std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(random));
    };
    for (int i = 0; i < 3000; ++i) {
        QByteArray before = random() % 4 ? pick(declarations) : QByteArray();
        for (unsigned n = random() % 4; n > 0; --n)
            before += pick(misc);
        const QByteArray within = random() % 3 ? QByteArray() : pick(random() % 2 ? misc : inside);
        const QByteArray after = random() % 3 ? QByteArray() : pick(misc);
        files.append(file(before, within, after));
    }
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.left(300).toStdString());
        const auto [read, problem] = readChildren(bytes);
        if (const std::optional<QStringList> wellFormed = libxml2Children(bytes, false)) {
            // No entity is read, so a reference to one is damage, also one that libxml2 reads.
            if (!problem.contains(QLatin1String("PEReference: %p; not found"))) {
                EXPECT_EQ(problem.toStdString(), "");
            }
            EXPECT_EQ(joined(read), joined(*wellFormed));
            continue;
        }
        EXPECT_NE(problem, QString()) << "libxml2 finds it damaged";
        QStringList kept;
        for (const QString& element : libxml2Children(bytes, true).value_or(QStringList()))
            if (sound.contains(element))
                kept.append(element);
        for (const QString& element : std::as_const(kept))
            EXPECT_TRUE(read.contains(element)) << element.toStdString() << " in " << joined(read);
    }
}

// A file TesView wrote, cut short at every byte (as on a stick pulled out during a save): of each
// element libxml2's tree keeps in recover mode, every attribute and the text are read, but an
// attribute whose value the cut ends before its closing quote: the element reads as libxml2 reads
// the file cut before that attribute.
TEST_F(SettingsTest, AFileCutShortAnywhereKeepsWhatARecoveringParserKeeps)
{
    TesView::options = {3000, 1400, 0, 1024, 700, -10, 20, 7, true, true};
    TesView::currentLanguage = QStringLiteral("de");
    TesView::joystickSupport = false;
    history.add(QStringLiteral("/p/R&D <1>.tsn"), 1);
    history.add(QStringLiteral("/p/flow.tsn"), 0);
    SettingsRecord written;
    written.hosts = {QStringLiteral("robot-b"), QStringLiteral("10.0.0.7:9000")};
    written.opc.lastServer = QStringLiteral("OPC \"Server\" & Co");
    written.opc.ports = {{0, QStringLiteral("Box.Out0")}, {5, QStringLiteral("Box.<In1>")}};
    written.imagePort = 8123;
    ASSERT_TRUE(saveSettings(written));
    const QByteArray whole = readIni();
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        const QByteArray bytes = whole.first(cut);
        SCOPED_TRACE(bytes.toStdString());
        const QStringList read = readChildren(bytes).first;
        // The writer escapes every quote in a value, and writes one blank before each attribute.
        const bool inValue = bytes.sliced(qMax<qsizetype>(0, bytes.lastIndexOf('<'))).count('"') % 2 == 1;
        const QByteArray judged = inValue ? bytes.first(bytes.lastIndexOf(' ', bytes.lastIndexOf("=\""))) : bytes;
        for (const QString& element : libxml2Children(judged, true).value_or(QStringList()))
            EXPECT_TRUE(read.contains(element)) << element.toStdString() << " in " << joined(read);
    }
}

// A value the end of the file (or an error) cut before its closing quote reads as absent, and the
// attributes before it are read: half an address, port or size is no setting.
TEST_F(SettingsTest, AValueCutBeforeItsClosingQuoteIsNoValue)
{
    const QStringList kOne = {QStringLiteral("10.0.0.1")};
    const struct
    {
        const char* name;
        QByteArray last;
        QStringList hosts = {QStringLiteral("10.0.0.1")};
        std::optional<unsigned> imagePort = std::nullopt;
        int canvasWidth = 2000;
        int canvasHeight = 2000;
        int windowWidth = 800;
        int windowHeight = 600;
    } cases[] = {
        {"an address", "<iphistory i0=\"10.0.0.1\" i1=\"192.168.1.1"},
        {"an address, right after its opening quote", "<iphistory i0=\"10.0.0.1\" i1=\""},
        {"an address, after its closing quote", "<iphistory i0=\"10.0.0.1\" i1=\"192.168.1.12\"",
         {QStringLiteral("192.168.1.12"), QStringLiteral("10.0.0.1")}},
        {"a port", "<networking imageport=\"80"},
        {"a port, inside a character reference", "<networking imageport=\"80&#5"},
        {"a port, inside its tag's end", "<networking imageport=\"8080\" /", kOne, 8080},
        {"a port, by a character XML does not allow", "<networking imageport=\"80\x01\"/>"},
        {"nothing, a character XML does not allow before a port", "\x01<networking imageport=\"8080\"/>", kOne, 8080},
        {"a window width", "<MainwindowSettings sizex=\"10"},
        {"a window height after a whole width", "<MainwindowSettings sizex=\"1024\" sizey=\"70", kOne, {}, 2000,
         2000, 1024},
        {"a canvas width", "<CanvasSize x=\"12"},
        {"a canvas size, inside its element's name", "<CanvasSi"},
        {"a canvas height, by a '<'", "<CanvasSize x=\"1200\" y=\"9<networking imageport=\"8080\"/>", kOne, 8080,
         1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeIni("<?xml version=\"1.0\"?>\n<Settings>\n  <iphistory i0=\"10.0.0.1\"/>\n  " + c.last);
        TesView::options = ApplicationOptions{};
        WarningCatcher warnings;
        SettingsRecord record;
        EXPECT_TRUE(loadSettings(record));
        EXPECT_EQ(joined(record.hosts), joined(c.hosts));
        EXPECT_EQ(record.imagePort, c.imagePort);
        EXPECT_EQ(TesView::options.canvasWidth, c.canvasWidth);
        EXPECT_EQ(TesView::options.canvasHeight, c.canvasHeight);
        EXPECT_EQ(TesView::options.windowWidth, c.windowWidth);
        EXPECT_EQ(TesView::options.windowHeight, c.windowHeight);
        EXPECT_TRUE(warnings.messages().join('\n').contains(QLatin1String("Could not read all of the settings file")))
            << warnings.messages().join('\n').toStdString();
    }
}

// A byte that is not of its encoding is damage on its own line, however the characters of several
// bytes before it fall.
TEST(RootChildParser, ABadBytesLineIsItsOwnWhereverABlockBegins)
{
    const struct
    {
        const char* encoding;
        QByteArray character;
        QByteArray bad;
    } cases[] = {
        {"UTF-8", "\xC3\xA9", "\xFF"},
        {"Shift_JIS", "\x93\xFA", "\x80"},
        {"EUC-JP", "\xC6\xFC", "\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        const QByteArray line = "  <!-- " + c.character.repeated(10) + " -->\n";
        // Each shift by a byte moves the blocks' borders within the characters.
        for (qsizetype shift = 0; shift < line.size(); ++shift) {
            QByteArray bytes = "<?xml version=\"1.0\" encoding=\"" + QByteArray(c.encoding) + "\"?>\n<Settings>"
                + QByteArray(shift, ' ') + "\n" + line.repeated(400);
            const int badLine = int(bytes.count('\n')) + 1;
            bytes += "  <Language>" + c.character + c.bad + "</Language>\n</Settings>\n";
            EXPECT_EQ(readChildren(bytes).second.toStdString(),
                      QStringLiteral("line %1: it holds bytes that are not %2")
                          .arg(badLine)
                          .arg(QLatin1String(c.encoding))
                          .toStdString())
                << "shifted by " << shift;
        }
    }
}

// The control bytes read as libxml2 reads them in the file's own encoding, also in those whose
// tables in ICU put them at each other's places (IBM's code pages, Shift_JIS, CP949): DEL is a
// character of its value, SUB and FS are damage.
TEST(RootChildParser, ControlBytesReadAsLibxml2ReadsThem)
{
    for (const char* encoding : {"CP437", "CP850", "CP866", "Shift_JIS", "CP949", "ISO-8859-1"}) {
        for (const char control : {'\x7F', '\x1A', '\x1C'}) {
            const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"" + QByteArray(encoding)
                + "\"?>\n<Settings>\n  <Language>de</Language>\n  <iphistory i0=\"robot" + QByteArray(1, control)
                + "1\" i1=\"10.0.0.1\"/>\n</Settings>\n";
            SCOPED_TRACE(std::string(encoding) + ", byte " + std::to_string(int(control)));
            const auto [read, problem] = readChildren(bytes);
            const std::optional<QStringList> wellFormed = libxml2Children(bytes, false);
            ASSERT_EQ(wellFormed.has_value(), control == '\x7F') << "XML allows DEL alone";
            EXPECT_EQ(problem.isEmpty(), wellFormed.has_value()) << problem.toStdString();
            if (wellFormed) {
                EXPECT_EQ(joined(read), joined(*wellFormed));
            }
        }
    }
}

// Every byte of the file's encoding reads as libxml2 reads it through the C library's tables, also
// where other tables differ (Shift_JIS's 0x5C and 0x7E, CP949's 0x5C, IBM's control bytes), and in
// encodings other libraries lack (ISO-8859-16); a byte libxml2 cannot read is damage.
TEST(RootChildParser, EveryByteReadsAsLibxml2ReadsIt)
{
    for (const char* encoding : {"Shift_JIS", "CP949", "EUC-KR", "Big5", "EUC-JP", "GB18030", "CP437", "CP866",
                                 "KOI8-R", "ISO-8859-16", "windows-1252"}) {
        for (int byte = 1; byte < 256; ++byte) {
            if (byte == '"' || byte == '&' || byte == '<')
                continue;
            const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"" + QByteArray(encoding)
                + "\"?>\n<Settings>\n  <iphistory i0=\"C:" + QByteArray(1, char(byte)) + "x\"/>\n</Settings>\n";
            SCOPED_TRACE(std::string(encoding) + ", byte " + std::to_string(byte));
            const auto [read, problem] = readChildren(bytes);
            const std::optional<QStringList> wellFormed = libxml2Children(bytes, false);
            EXPECT_EQ(problem.isEmpty(), wellFormed.has_value()) << problem.toStdString();
            if (wellFormed) {
                EXPECT_EQ(joined(read), joined(*wellFormed));
            }
        }
    }
}

// Nothing outside the file is read: neither an external subset nor an external entity named by a
// file URL, whatever they hold, and a reference to that entity reads as nothing.
TEST_F(SettingsTest, NothingOutsideTheFileIsRead)
{
    const QString subset = dir.filePath(QStringLiteral("settings.dtd"));
    const QString entity = dir.filePath(QStringLiteral("language.xml"));
    for (const auto& [name, contents] : {std::pair(subset, QByteArray("<!ATTLIST CanvasSize x CDATA '777'><!broken")),
                                         std::pair(entity, QByteArray("<Language>xx</Language>"))}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    const QByteArray url = QUrl::fromLocalFile(subset).toEncoded();
    const QByteArray bytes = "<?xml version=\"1.0\"?>\n<!DOCTYPE Settings SYSTEM \"" + url
        + "\" [\n<!ENTITY x SYSTEM \"" + QUrl::fromLocalFile(entity).toEncoded() + "\">\n<!ENTITY % s SYSTEM \"" + url
        + "\">]>\n<Settings><Language>de&x;</Language><CanvasSize y=\"1500\"/>&x;</Settings>";
    const auto [read, problem] = readChildren(bytes);
    EXPECT_EQ(joined(read), "Language: de CanvasSize y=1500: ");
    EXPECT_EQ(problem.toStdString(), "line 5: a reference to the entity x");
}

TEST_F(SettingsTest, UnreadableFileIsKeptBesideBeforeTheDefaultsReplaceIt)
{
    const QString linked = dir.filePath(QStringLiteral("dotfiles.ini"));
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool throughLink;
    } cases[] = {
        {"words", "just some words", false},
        {"a root cut off before its first element", "<Settings>\n  <", false},
        {"an encoding nobody knows",
         "<?xml version=\"1.0\" encoding=\"x-unknown\"?><Settings><Language>de</Language></Settings>", false},
        {"behind a link", "just some words", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        const QString real = c.throughLink ? linked : iniFile;
        if (c.throughLink) {
            ASSERT_TRUE(QFile::link(linked, iniFile));
        }
        // The same bytes are kept once, however often they are met; other bytes get a copy of
        // their own, and no copy is ever written over.
        const QByteArray rounds[] = {c.bytes, c.bytes, c.bytes + "\nchanged"};
        const qsizetype newCopies[] = {1, 0, 1};
        QStringList kept;
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            QFile file(real);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(rounds[round]);
            file.close();
            WarningCatcher warnings;
            SettingsRecord record;
            EXPECT_FALSE(loadSettings(record));
            ASSERT_TRUE(saveSettings(record));
            const QStringList found =
                QDir(dir.path())
                    .entryList({QFileInfo(real).fileName() + ".unreadable-*"}, QDir::Files | QDir::Hidden, QDir::Name);
            QStringList fresh = found;
            for (const QString& earlier : std::as_const(kept))
                fresh.removeAll(earlier);
            ASSERT_EQ(fresh.size(), newCopies[round]) << found.join(' ').toStdString();
            ASSERT_EQ(found.size(), kept.size() + fresh.size()) << "a kept file is never written over";
            const QString keptNow = dir.filePath(fresh.isEmpty() ? kept.first() : fresh.first());
            kept.append(fresh);
            QFile keptFile(keptNow);
            ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
            EXPECT_EQ(keptFile.readAll(), rounds[round]);
            EXPECT_TRUE(warnings.messages().contains(
                QStringLiteral("Could not read the settings file %1; it was kept as %2").arg(iniFile, keptNow)))
                << warnings.messages().join('\n').toStdString();
            EXPECT_TRUE(readIni().contains("<CanvasSize x=\"2000\" y=\"2000\"/>")) << "the defaults were written";
            EXPECT_EQ(QFileInfo(iniFile).isSymLink(), c.throughLink);
        }
    }
}

// A damaged file is copied beside itself and then replaced as every save replaces a file: it keeps
// its name at every moment, its mode and its other names, and the copy is as private as it was. A
// disk too full for the copy or for the new settings leaves the file as it was, and no part of a
// copy.
TEST_F(SettingsTest, ADamagedFileKeepsItsNameModeAndLinksAndAFullDiskLosesNothing)
{
    const QByteArray damaged = settingsFile("  </CanvasSize>\n");
    const QString otherName = dir.filePath(QStringLiteral("linked.ini"));
    const struct
    {
        const char* name;
        rlim_t diskBytes;
        bool saved;
    } cases[] = {
        {"room for both", RLIM_INFINITY, true},
        {"no room for the copy", rlim_t(damaged.size() / 2), false},
        {"room for the copy, not for the settings", rlim_t(damaged.size() + 10), false},
    };
    const auto modeOf = [](const QString& path) {
        struct stat st
        {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(0);
    };
    const auto linksOf = [](const QString& path) {
        struct stat st
        {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_nlink : nlink_t(0);
    };
    const QString keptPattern = QFileInfo(iniFile).fileName() + ".unreadable-*";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        writeIni(damaged);
        ASSERT_EQ(::chmod(QFile::encodeName(iniFile).constData(), 0600), 0);
        ASSERT_EQ(::link(QFile::encodeName(iniFile).constData(), QFile::encodeName(otherName).constData()), 0);
        SettingsRecord record;
        ASSERT_TRUE(loadSettings(record));
        for (int i = 0; i < 40; ++i)
            record.hosts.append(QStringLiteral("robot-%1.example.org").arg(i));
        WarningCatcher warnings;
        bool saved = false;
        {
            const FileSizeLimit disk(c.diskBytes);
            saved = saveSettings(record);
        }
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(modeOf(iniFile), mode_t(0600));
        EXPECT_EQ(linksOf(iniFile), nlink_t(2));
        QFile other(otherName);
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        EXPECT_EQ(other.readAll(), readIni()) << "one file under both names";
        const QStringList kept = QDir(dir.path()).entryList({keptPattern}, QDir::Files | QDir::Hidden);
        if (c.saved) {
            EXPECT_TRUE(readIni().contains("robot-39.example.org"));
        } else {
            EXPECT_EQ(readIni(), damaged);
        }
        if (c.diskBytes < rlim_t(damaged.size())) {
            EXPECT_TRUE(kept.isEmpty()) << "no part of a copy";
            continue;
        }
        ASSERT_EQ(kept.size(), 1);
        QFile copy(dir.filePath(kept.first()));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), damaged);
        EXPECT_EQ(modeOf(copy.fileName()), mode_t(0600));
    }
}

// What the person wrote is read as a recovering XML parser reads it: the elements directly inside
// the root count, also after damage it gets past, but none from inside another element. A file of
// which any part could not be read is kept beside itself before the settings replace it, once for
// the same bytes; mere warnings and well-formed files cost nothing.
TEST_F(SettingsTest, WhatARecoveringParserReadsCountsAndDamageIsKeptOnce)
{
    const QByteArray language = "  <Language>de</Language>\n";
    const QByteArray canvas = "  <CanvasSize x=\"3000\" y=\"1500\"/>\n";
    const QByteArray address = "  <iphistory i0=\"10.0.0.5\"/>\n";
    const auto settings = [](const QByteArray& children, const QByteArray& prolog = "<?xml version=\"1.0\"?>\n") {
        return prolog + "<Settings>\n" + children + "</Settings>\n";
    };
    const QByteArray whole = language + canvas + address;
    const QByteArray xmlDeclaration = "<?xml version=\"1.0\"?>\n";
    const QStringList kWritten = {"10.0.0.5"};
    const QStringList kDefault = {kDefaultHost};
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool damaged;
        const char* language;
        int canvasWidth;
        QStringList hosts;
        std::optional<unsigned> imagePort = std::nullopt;
        bool loaded = true;
    } cases[] = {
        {"a start tag without its slash", settings("  <CanvasSize x=\"3000\" y=\"1500\">\n" + address + language), true,
         "", 3000, kDefault},
        {"a stray end tag", settings(canvas + "  </CanvasSize>\n" + address + language), true, "", 3000, kDefault},
        {"a broken comment",
         settings(canvas
                  + "<Language>de<!- old: <Language>fr</Language> <CanvasSize x=\"777\" y=\"777\"/> --></Language>"
                    "<networking imageport=\"8123\"/>\n"),
         true, nullptr, 3000, kDefault, 8123},
        {"a NUL between two elements", settings(language + QByteArray(1, '\0') + canvas), true, "de", 3000, kDefault},
        {"a recent list cut short",
         settings(language).replace("</Settings>\n", "<filehistory i0=\"/p/a.tsn\" i1=\"/p/b"), true, "de", 2000,
         kDefault},
        {"a recent list of 20,000 entries", settings(language + recentFiles(20000) + canvas), true, "de", 2000,
         kDefault},
        {"the settings after a 16 MiB comment",
         settings("<!--" + QByteArray(SettingsFile::MAXBYTES, 'x') + "-->\n" + whole),
         true,
         "",
         2000,
         {},
         std::nullopt,
         false},
        {"an internal subset with ']' in a quoted string",
         settings(whole, "<!DOCTYPE Settings [<!ATTLIST Settings note CDATA \"a]b\">]>\n"), false, "de", 3000,
         kWritten},
        {"a declared entity, referred to in a host",
         settings(language + canvas + "  <iphistory i0=\"10.0.0.5&h;\"/>\n",
                  xmlDeclaration + "<!DOCTYPE Settings [<!ENTITY h \"x\">]>\n"),
         true, "de", 3000, kWritten},
        {"a value longer than the program writes",
         settings(whole + "  <networking imageport=\"8123\" note=\"" + QByteArray(RootChildParser::MAXVALUE + 1, 'x')
                  + "\"/>\n"),
         true, "de", 3000, kWritten},
        {"a start tag never closed between elements",
         settings(language + "  <networking imageport=\"8123\"\n" + canvas + address), true, "de", 3000, kWritten,
         8123},
        {"attributes without a blank between them",
         settings(language + "  <CanvasSize x=\"3000\"y=\"1500\"/>\n" + address), true, "de", 3000, kWritten},
        {"an element never ended", settings(canvas + address).replace("</Settings>\n", "  <Language>de\n"), true, "de",
         3000, kWritten},
        {"an external subset named with '>', never loaded", settings(whole, "<!DOCTYPE Settings SYSTEM \"a>b.dtd\">\n"),
         false, "de", 3000, kWritten},
        {"version 1.1", settings(whole, "<?xml version=\"1.1\"?>\n"), false, "de", 3000, kWritten},
        // A prefixed name is never the plain one, whatever the prefix is bound to.
        {"a namespace prefix declared on the root",
         settings(whole)
             .replace("<", "<t:")
             .replace("<t:/", "</t:")
             .replace("<t:?", "<?")
             .replace("<t:Settings>", "<t:Settings xmlns:t=\"urn:tesview\">"),
         false, "", 2000, kDefault},
        {"prefixed attributes",
         settings(language + "  <CanvasSize xmlns:t=\"urn:tesview\" t:x=\"3000\" y=\"1500\"/>\n"
                  + "  <iphistory xmlns:t=\"urn:tesview\" t:i0=\"10.0.0.9\" i0=\"10.0.0.5\"/>\n"),
         false, "de", 2000, kWritten},
        {"an empty root as the last bytes", "<?xml version=\"1.0\"?>\n<Settings/>", false, "", 2000, kDefault},
        {"warnings",
         settings(language + "  <CanvasSize xml:space=\"keep\" x=\"3000\" y=\"1500\"/>\n"
                  + "  <iphistory xmlns=\"relative/name\" i0=\"10.0.0.5\"/>\n"),
         false, "de", 3000, kWritten},
    };
    const QString keptPattern = QFileInfo(iniFile).fileName() + ".unreadable-*";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& earlier : QDir(dir.path()).entryList({keptPattern}, QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(earlier));
        for (int quit = 0; quit < 2; ++quit) {
            SCOPED_TRACE(quit == 0 ? "first quit" : "the same bytes again");
            writeIni(c.bytes);
            TesView::currentLanguage.clear();
            WarningCatcher warnings;
            SettingsRecord record;
            EXPECT_EQ(loadSettings(record), c.loaded);
            if (c.language) {
                EXPECT_EQ(TesView::currentLanguage.toStdString(), c.language);
            }
            EXPECT_EQ(TesView::options.canvasWidth, c.canvasWidth);
            EXPECT_EQ(joined(record.hosts), joined(c.hosts));
            EXPECT_EQ(record.imagePort, c.imagePort);
            EXPECT_TRUE(saveSettings(record));
            const QStringList kept = QDir(dir.path()).entryList({keptPattern}, QDir::Files | QDir::Hidden);
            EXPECT_EQ(kept.size(), c.damaged ? 1 : 0) << warnings.messages().join('\n').toStdString();
            if (!c.damaged) {
                EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join('\n').toStdString();
            }
            if (!c.damaged || kept.size() != 1)
                continue;
            const QString keptAs = dir.filePath(kept.first());
            QFile keptFile(keptAs);
            ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
            EXPECT_TRUE(keptFile.readAll() == c.bytes);
            const QString said = c.loaded
                ? QStringLiteral("Could not read all of the settings file %1; it was kept as %2")
                : QStringLiteral("Could not read the settings file %1; it was kept as %2");
            EXPECT_TRUE(warnings.messages().contains(said.arg(iniFile, keptAs)))
                << warnings.messages().join('\n').toStdString();
        }
    }
}

// A name that XML 1.0 cannot hold (a control character, U+FFFF, a lone surrogate) is left out of the
// file, and the rest of its list is written: the next start reads everything else, whole.
TEST_F(SettingsTest, ATextXmlCannotHoldCostsOnlyItsOwnEntry)
{
    history.add(QStringLiteral("/p/first.tsn"), 0);
    history.add(QStringLiteral("/p/\x1b[1mbold.tsn"), 0);
    history.add(QStringLiteral("/p/last.tsn"), 1);
    TesView::currentLanguage = QStringLiteral("de\x1f");
    SettingsRecord written;
    written.hosts = {QStringLiteral("robot-a"), QStringLiteral("robot\x01"), QStringLiteral("robot-b")};
    written.opc.lastServer = QString(QChar(0xFFFF));
    written.opc.ports = {{0, QStringLiteral("Box.Out0")},
                         {1, QString(QChar(0xD800)) + QStringLiteral("x")},
                         {2, QStringLiteral("Box.\U0001F600")}};
    ASSERT_TRUE(saveSettings(written));

    history.clear();
    TesView::currentLanguage.clear();
    WarningCatcher warnings;
    SettingsRecord read;
    ASSERT_TRUE(loadSettings(read));
    EXPECT_EQ(recentPaths(history), "/p/last.tsn /p/first.tsn");
    EXPECT_EQ(joined(read.hosts), "robot-a robot-b");
    EXPECT_EQ(read.opc.lastServer, QString());
    EXPECT_EQ(read.opc.ports, (QMap<int, QString>{{0, "Box.Out0"}, {2, QStringLiteral("Box.\U0001F600")}}));
    EXPECT_EQ(TesView::currentLanguage, QString());
    ASSERT_TRUE(saveSettings(read));
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join('\n').toStdString();
}

// A pipe or folder in the settings file's place is passed over at once with a word on standard
// error, and nothing is written to it at the end of the run.
TEST_F(SettingsTest, WhatIsNoRegularFileIsPassedOverAndLeftAlone)
{
    const struct
    {
        const char* name;
        std::function<bool()> make;
        std::function<bool()> stillThere;
    } cases[] = {
        {"named pipe", [this] { return ::mkfifo(QFile::encodeName(iniFile).constData(), 0600) == 0; },
         [this] {
             struct stat st
             {};
             return ::lstat(QFile::encodeName(iniFile).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
         }},
        {"folder", [this] { return QDir().mkdir(iniFile); }, [this] { return QFileInfo(iniFile).isDir(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(iniFile).removeRecursively();
        QFile::remove(iniFile);
        ASSERT_TRUE(c.make());
        WarningCatcher warnings;
        SettingsRecord record;
        const std::optional<bool> loaded =
            withinSeconds<bool>([&] { return loadSettings(record); }, [this] { releaseReader(iniFile); });
        EXPECT_TRUE(loaded.has_value()) << "the read waited on the file";
        EXPECT_FALSE(loaded.value_or(false));
        EXPECT_TRUE(warnings.messages().contains(
            QStringLiteral("Passed over the settings file %1: Not a regular file (a folder, pipe or device)")
                .arg(iniFile)))
            << warnings.messages().join('\n').toStdString();
        const std::optional<bool> saved =
            withinSeconds<bool>([&] { return saveSettings(record); }, [this] { releaseReader(iniFile); });
        EXPECT_TRUE(saved.has_value()) << "the write waited on the file";
        EXPECT_FALSE(saved.value_or(false));
        EXPECT_TRUE(c.stillThere());
    }
}

// Comments and blanks outside the elements, before, inside or after the root, cost nothing however
// much of them there is and wherever the reads of the file end.
TEST_F(SettingsTest, CommentsAndBlanksOutsideElementsCostNothing)
{
    const QByteArray language = "<Language>de</Language>";
    const QByteArray canvas = "<CanvasSize x=\"3000\" y=\"1500\"/>";
    const auto file = [&](const QByteArray& before, const QByteArray& inside, const QByteArray& after) {
        return "<?xml version=\"1.0\"?>\n" + before + "<Settings>" + language + inside + canvas + "</Settings>" + after;
    };
    for (const int length : {10, 30, 60, 75, 100, 4000}) {
        for (const char* separator : {"\n", ""}) {
            QByteArray comments;
            while (comments.size() < 150000)
                comments += "<!-- " + QByteArray(length, 'c') + " -->" + separator;
            const QByteArray files[] = {file(comments, {}, {}), file({}, comments, {}), file({}, {}, comments)};
            for (int place = 0; place < 3; ++place) {
                SCOPED_TRACE(testing::Message() << "comments of " << length << (*separator ? " one a line" : "")
                                                << (place == 0       ? " before"
                                                        : place == 1 ? " inside"
                                                                     : " after"));
                writeIni(files[place]);
                QString reason;
                EXPECT_EQ(SettingsFile::read(
                              iniFile, [](const SettingsElement&) {}, &reason),
                          SettingsFile::Read)
                    << reason.toStdString();
            }
        }
    }
    const QByteArray blanks = QByteArray(" \t\r\n").repeated(50000);
    writeIni(file(blanks, blanks, blanks));
    QString reason;
    EXPECT_EQ(SettingsFile::read(
                  iniFile, [](const SettingsElement&) {}, &reason),
              SettingsFile::Read)
        << "blanks: " << reason.toStdString();
    SettingsRecord record;
    ASSERT_TRUE(loadSettings(record));
    EXPECT_EQ(TesView::currentLanguage.toStdString(), "de");
    EXPECT_EQ(TesView::options.canvasWidth, 3000);
}

// One rule for references on every libxml2: the five entities of XML and character references read
// as their characters, in a value and in text, also after damage; a reference to any other entity
// reads as nothing and is damage, and nothing it might name is ever parsed.
TEST(RootChildParser, ReferencesReadAsTheirCharactersOrAsNothing)
{
    const struct
    {
        const char* name;
        QByteArray xml;
        const char* read;
        const char* problem;
    } cases[] = {
        {"'&' and the five entities, in a value and in text",
         "<S><a v=\"x&amp;y&#38;z&lt;&amp;#38;&apos;&quot;\">t&amp;u&#38;&gt;</a></S>", "a v=x&y&z<&#38;'\": t&u&>",
         ""},
        {"an entity declared in the document type declaration",
         "<!DOCTYPE S [<!ENTITY e \"<c/>&amp;\">]>\n<S>&e;<a v=\"1&e;2\">3&e;4</a></S>", "a v=12: 34",
         "line 2: a reference to the entity e"},
        {"an entity never declared", "<S><a v=\"&u;x\">&u;y</a></S>", "a v=x: y",
         "line 1: a reference to the entity u"},
        {"an entity never declared, before CDATA, an element, a comment, a PI",
         "<S><a>&u;<![CDATA[c]]></a><a>&u;<b>e</b></a><a>&u;<!--c-->m</a><a>&u;<?p?>p</a></S>", "a: c|a: e|a: m|a: p",
         "line 1: a reference to the entity u"},
        {"the five entities after one never declared",
         "<S><Language>&foo;</Language><opc lastServer=\"x\"/><Language>a&amp;b&lt;&#65;</Language></S>",
         "Language: |opc lastServer=x: |Language: a&b<A", "line 1: a reference to the entity foo"},
        {"a parameter entity that would declare one",
         "<!DOCTYPE S [<!ENTITY % p \"<!ENTITY e 'x'>\">%p;]>\n<S><a>&e;</a></S>",
         "a: ", "line 1: PEReference: %p; not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList read;
        RootChildParser parser;
        parser.parse(c.xml, [&read](const SettingsElement& element) {
            QString seen = element.name;
            for (auto it = element.attributes.cbegin(); it != element.attributes.cend(); ++it)
                seen += QLatin1Char(' ') + it.key() + QLatin1Char('=') + it.value();
            read.append(seen + QStringLiteral(": ") + element.text);
        });
        EXPECT_EQ(parser.problem().toStdString(), c.problem);
        EXPECT_EQ(read.join(QLatin1Char('|')).toStdString(), c.read);
    }
}

// A tag of thousands of attributes, and thousands of '=' with a tag's start before them in a
// comment, text, CDATA, a value or the prolog, are read as libxml2 reads them: whole, as sound.
TEST_F(SettingsTest, ManyAttributesOrEqualsSignsAreReadAsLibxml2ReadsThem)
{
    const QByteArray many = "<a " + QByteArray(9000, '=');
    QByteArray tag = "<opc";
    for (int i = 0; i < 9000; ++i)
        tag += " a" + QByteArray::number(i) + "=\"\"";
    tag += "/>";
    const struct
    {
        const char* name;
        QByteArray between;
        QByteArray prolog = {};
        bool damaged = false;
    } cases[] = {
        {"in a comment", "<!-- " + many + " -->"},
        {"in a processing instruction", "<?note " + many + " ?>"},
        {"in text", "<x>" + QByteArray(many).replace('<', "&lt;") + "</x>"},
        {"in a CDATA section", "<x><![CDATA[" + many + "]]></x>"},
        {"in values, with '>' among them", "<x a='>" + many.mid(1) + "' b=\"" + many.mid(1) + "\"/>"},
        {"in a comment before the root", {}, "<!-- " + many + " -->\n"},
        {"in the document type declaration", {}, "<!DOCTYPE Settings SYSTEM '" + many + "'>\n"},
        {"a start tag of 9,000 attributes", tag},
        {"the same with a quote that opens no value", QByteArray(tag).replace(" a0=", " a0\"="), {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeIni("<?xml version=\"1.0\"?>\n" + c.prolog + "<Settings>\n  <Language>de</Language>\n  " + c.between
                 + "\n  <CanvasSize x=\"3000\" y=\"1500\"/>\n</Settings>\n");
        TesView::currentLanguage.clear();
        WarningCatcher warnings;
        SettingsRecord record;
        EXPECT_TRUE(loadSettings(record));
        EXPECT_EQ(TesView::currentLanguage.toStdString(), "de");
        EXPECT_EQ(TesView::options.canvasWidth, 3000);
        const QString said = warnings.messages().join('\n');
        EXPECT_EQ(said.isEmpty(), !c.damaged) << said.toStdString();
    }
}

// Recent files whose paths are mostly '=', as the program writes them, read back whole: an '=' in
// a value is no attribute.
TEST_F(SettingsTest, ValuesOfEqualsSignsReadBackWhole)
{
    for (int i = 0; i < 5; ++i)
        history.add(QStringLiteral("/p/%1").arg(i) + QString(3800, QLatin1Char('=')), 0);
    SettingsRecord written;
    written.hosts = {QString(5000, QLatin1Char('='))};
    ASSERT_TRUE(saveSettings(written));
    const QStringList recentWritten = QString::fromStdString(recentPaths(history)).split(QLatin1Char(' '));
    history.clear();
    WarningCatcher warnings;
    SettingsRecord read;
    ASSERT_TRUE(loadSettings(read));
    ASSERT_TRUE(saveSettings(read));
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join('\n').left(300).toStdString();
    EXPECT_TRUE(recentPaths(history) == joined(recentWritten));
    EXPECT_TRUE(read.hosts == written.hosts);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// A file is read in the encoding its first bytes show or its declaration names, any that Qt
// knows: also those that write markup with other bytes, and those that write a character in more
// than one way. A declaration that names an encoding that is not known leaves the file unread; one
// naming an encoding the file is not written in is damage, and the file is read as UTF-8, as
// libxml2 reads it. A byte the decoder cannot read reads as U+FFFD and is damage, said on its
// line, whatever the encoding: it costs nothing else, not even the element it stands in.
TEST_F(SettingsTest, FilesAreReadInTheEncodingTheyAreWrittenIn)
{
    const auto file = [](const char* encoding, const QByteArray& host) {
        return "<?xml version=\"1.0\" encoding=\"" + QByteArray(encoding)
            + "\"?>\n<Settings>\n  <Language>de</Language>\n" + "  <!-- " + host
            + " -->\n  <CanvasSize x=\"3000\" y=\"1500\"/>\n  <iphistory i0=\"" + host
            + "\" i1=\"10.0.0.1\"/>\n</Settings>\n";
    };
    // UTF-16 holds no byte that is not of it, only a surrogate without its pair.
    const auto utf16 = [&file](const QString& host) {
        QString text = QString::fromUtf8(file("UTF-16", "@"));
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder(text.replace(QLatin1Char('@'), host)));
    };
    const QString unreadable = QStringLiteral("line 1: it is written in an encoding that cannot be read");
    const auto damage = [](const char* encoding) {
        return QStringLiteral("line 4: it holds bytes that are not %1").arg(QLatin1String(encoding));
    };
    const struct
    {
        const char* name;
        QByteArray bytes;
        // Empty when the file is not read.
        QString host;
        // What standard error says; empty when it says nothing.
        QString problem = {};
    } cases[] = {
        {"KOI8-R", file("KOI8-R", "\xD2\xCF\xC2\xCF\xD4"), QStringLiteral(u"робот")},
        {"EUC-JP", file("EUC-JP", "\xC6\xFC\xCB\xDC"), QStringLiteral(u"日本")},
        {"Shift_JIS, second bytes '\\' and ']'", file("Shift_JIS", "\x83\x5C\x83\x5D"), QStringLiteral(u"ソゾ")},
        {"ISO-2022-JP", file("ISO-2022-JP", "\x1B$BF|K\\\x1B(B"), QStringLiteral(u"日本")},
        {"ISO-2022-JP, a switch to ASCII where it is already", file("ISO-2022-JP", "\x1B(Bx"), QStringLiteral(u"x")},
        {"ISO-2022-JP, a switch to JIS-Roman", file("ISO-2022-JP", "\x1B(J\\\x1B(B"), QStringLiteral(u"\u00A5")},
        {"Big5 that a round trip writes otherwise", file("Big5", "\xA2\xA4"), QStringLiteral(u"\u2550")},
        {"Shift_JIS, a path with '~'", file("Shift_JIS", "C:\\x~"), QStringLiteral(u"C:\u00A5x\u203E")},
        {"CP949, a path", file("CP949", "C:\\x"), QStringLiteral(u"C:\\x")},
        {"ISO-8859-16", file("ISO-8859-16", "\xA4"), QStringLiteral(u"\u20AC")},
        {"an encoding named more than 256 bytes into the declaration",
         file("ISO-8859-1", "\xE9").replace("version=\"1.0\"", "version=\"1.0\"" + QByteArray(300, ' ')),
         QStringLiteral(u"\u00E9")},
        {"an encoding named before the version, which XML does not allow",
         file("ISO-8859-1", "\xE9").replace("version=\"1.0\" ", ""), QStringLiteral(u"\u00E9"),
         QStringLiteral("line 1: Malformed declaration expecting version")},
        {"UCS-4", QStringEncoder(QStringConverter::Utf32BE)(QString::fromUtf8(file("UCS-4", "\xE6\x97\xA5"))),
         QStringLiteral(u"日")},
        {"UTF-16 with a pair of surrogates", utf16(QStringLiteral(u"\U0001F600")), QStringLiteral(u"\U0001F600")},
        {"a byte that is not UTF-8", file("UTF-8", "\xFFx"), QStringLiteral(u"\uFFFDx"), damage("UTF-8")},
        {"a byte that is not Shift_JIS", file("Shift_JIS", "\x80x"), QStringLiteral(u"\uFFFDx"), damage("Shift_JIS")},
        {"a byte that is not EUC-JP", file("EUC-JP", "\xFFx"), QStringLiteral(u"\uFFFDx"), damage("EUC-JP")},
        {"bytes that are not Big5", file("Big5", "\xA1\x30x"), QStringLiteral(u"\uFFFD0x"), damage("Big5")},
        {"a byte ISO-8859-8 leaves undefined", file("ISO-8859-8", "\xFFx"), QStringLiteral(u"\uFFFDx"),
         damage("ISO-8859-8")},
        {"a surrogate without its pair in UTF-16", utf16(QString(QChar(0xD800)) + QLatin1Char('x')),
         QStringLiteral(u"\uFFFDx"), damage("UTF-16LE")},
        {"UTF-16 declared before ASCII bytes", file("UTF-16", "\xC3\xA9"), QStringLiteral(u"\u00E9"),
         QStringLiteral("line 1: it is not written in the encoding it names, UTF-16")},
        {"an encoding nobody knows", file("x-unknown", "x"), {}, unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeIni(c.bytes);
        TesView::currentLanguage.clear();
        WarningCatcher warnings;
        SettingsRecord record;
        EXPECT_EQ(loadSettings(record), !c.host.isEmpty());
        EXPECT_EQ(TesView::currentLanguage.toStdString(), c.host.isEmpty() ? "" : "de");
        if (!c.host.isEmpty()) {
            EXPECT_EQ(TesView::options.canvasWidth, 3000);
            EXPECT_EQ(joined(record.hosts), joined({QStringLiteral("10.0.0.1"), c.host}));
        }
        const QString said = warnings.messages().join('\n');
        EXPECT_TRUE(c.problem.isEmpty() ? said.isEmpty() : said.contains(c.problem)) << said.toStdString();
    }
}

// An element's text is that of its first child as libxml2's tree has it: a comment or processing
// instruction ends a text, a CDATA section is a child of its own, and the text inside an element
// child counts whole.
TEST_F(SettingsTest, AnElementsTextIsThatOfItsFirstChild)
{
    const struct
    {
        const char* content;
        const char* language;
    } cases[] = {
        {"d<!-- note -->e", "d"},
        {"d<?note x?>e", "d"},
        {"de<![CDATA[x]]>", "de"},
        {"<![CDATA[d]]><![CDATA[e]]>x", "de"},
        {"<!-- note -->de<!-- note -->x", "de"},
        {"d&amp;e&#x41;", "d&eA"},
        {"<b>d<!-- note -->e</b>x", "de"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        writeIni("<Settings><Language>" + QByteArray(c.content) + "</Language></Settings>");
        TesView::currentLanguage.clear();
        WarningCatcher warnings;
        SettingsRecord record;
        EXPECT_TRUE(loadSettings(record));
        EXPECT_EQ(TesView::currentLanguage.toStdString(), c.language);
        EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join('\n').toStdString();
    }
}

} // namespace
