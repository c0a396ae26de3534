// Value files: the line format, a run recorded by the writer and played back by the reader cycle
// by cycle, and files the reader or writer cannot use.

#include "blocks/valuefileformat.h"
#include "blocks/valuereader.h"
#include "blocks/valuewriter.h"
#include "core/shellhooks.h"
#include "support/blockharness.h"
#include "support/filesizelimit.h"
#include "support/waitfor.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

namespace {

// A line that never ends, as a device gives it; counts what was read from it.
class EndlessLine : public QIODevice
{
public:
    EndlessLine() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 served = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        std::fill_n(data, maxSize, '0');
        served += maxSize;
        return maxSize;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

class WarningRecorder : public ShellHooks
{
public:
    WarningRecorder() { ShellHooks::install(this); }
    ~WarningRecorder() override { ShellHooks::install(nullptr); }
    void setStatusText(const QString&) override {}
    void showWarning(const QString& text) override { warnings << text; }
    QStringList warnings;
};

QByteArray fileBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A reader on the file, stepped for a number of cycles: the outputs of each cycle.
QList<QList<float>> playBack(const QString& name, unsigned outputs, int cycles)
{
    BlockHarness h;
    auto* reader = h.add<ValueReader>();
    reader->setChannels(outputs);
    reader->setFileName(name);
    QList<QList<float>> rows;
    for (int c = 0; c < cycles; ++c) {
        h.step();
        QList<float> row;
        for (unsigned i = 0; i < outputs; ++i)
            row << BlockHarness::output(reader, i);
        rows << row;
    }
    return rows;
}

TEST(ValueFile, FieldsInSixSignificantDigits)
{
    const struct
    {
        float value;
        const char* field;
    } cases[] = {{1, "1"},
                 {2.5f, "2.5"},
                 {-0.001f, "-0.001"},
                 {0.1234567f, "0.123457"},
                 {1e-5f, "1e-05"},
                 {0.0001f, "0.0001"},
                 {123456789.0f, "1.23457e+08"},
                 {100000, "100000"},
                 {1000000, "1e+06"},
                 {3.40282347e38f, "3.40282e+38"},
                 {1 / 3.0f, "0.333333"}};
    for (const auto& c : cases)
        EXPECT_EQ(ValueFileFormat::formatLine({double(c.value)}), QByteArray(c.field) + "\n") << c.field;
    EXPECT_EQ(ValueFileFormat::formatLine({1, 2.5, double(-0.001f)}), "1\t2.5\t-0.001\n");
}

TEST(ValueFile, LinesIntoOutputs)
{
    const struct
    {
        const char* line;
        QList<double> outputs;
    } cases[] = {
        {"1;2,3\t4\n", {1, 2, 3, 4}},     {"1.5\t2\n", {1.5, 2, 0}}, {"1\t\t3\n", {1, 0, 0}},
        {"1\tx\t3\n", {1, 0, 0}},         {"\n", {0, 0, 0}},         {"", {0, 0}},
        {"1\t2\t3", {1, 2, 3}}, // a last line without a newline keeps its last value
        {"1\t2\t3\t4\n", {1, 2}},         {"1\t2\r\n", {1, 2}},      {" 7 \t8\n", {7, 8}},
        {"1e3,-2.5E-1\n", {1000, -0.25}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueFileFormat::parseLine(c.line, int(c.outputs.size())), c.outputs) << c.line;
}

// Whole lines of any length, and a line without end bounded: its rest is skipped, so later
// lines stay on their cycles.
TEST(ValueFile, LongLinesAreReadWhole)
{
    QByteArray longLine;
    while (longLine.size() < 5000)
        longLine += "12345.6\t";
    longLine += "9\n";
    QBuffer buffer;
    buffer.setData(longLine + "1\t2\n");
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(ValueFileFormat::readLine(buffer), longLine);
    EXPECT_EQ(ValueFileFormat::readLine(buffer), "1\t2\n");
    EXPECT_EQ(ValueFileFormat::readLine(buffer), "");

    QBuffer endless;
    endless.setData(QByteArray(3 * ValueFileFormat::MAXLINE, '7') + "\n5\n");
    ASSERT_TRUE(endless.open(QIODevice::ReadOnly));
    EXPECT_LE(ValueFileFormat::readLine(endless).size(), ValueFileFormat::MAXLINE);
    EXPECT_EQ(ValueFileFormat::readLine(endless), "5\n");

    QTemporaryDir dir;
    writeFile(dir.filePath("long.txt"), longLine + "1\t2\n");
    EXPECT_EQ(playBack(dir.filePath("long.txt"), 2, 2), (QList<QList<float>>{{12345.6f, 12345.6f}, {1, 2}}));
}

// A line without end costs each cycle a bounded read, and the stop after it comes at once.
TEST(ValueFile, LineWithoutEndIsReadInBoundedSteps)
{
    EndlessLine device;
    for (int cycle = 1; cycle <= 3; ++cycle) {
        EXPECT_EQ(ValueFileFormat::readLine(device).size(), ValueFileFormat::MAXLINE - 1);
        EXPECT_LE(device.served, cycle * (ValueFileFormat::MAXLINE + ValueFileFormat::MAXSKIP));
    }

    // A terabyte of zeros without a newline: on disk it takes no room.
    QTemporaryDir dir;
    const QString name = dir.filePath("endless.txt");
    writeFile(name, "");
    if (!QFile::resize(name, qint64(1) << 40))
        GTEST_SKIP() << "no sparse files here";
    BlockHarness h;
    auto* reader = h.add<ValueReader>();
    reader->setFileName(name);
    EXPECT_EQ(h.trace(reader, 3), (QList<float>{0, 0, 0}));
    h.stop();
}

TEST(ValueFile, RunRecordedAndPlayedBack)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("run.txt");
    {
        BlockHarness h;
        auto* writer = h.add<ValueWriter>();
        EXPECT_EQ(writer->setChannels(3), 3u);
        writer->setFileName(name);
        for (float t : {1.0f, 2.0f, 3.0f}) {
            BlockHarness::setInputs(writer, t, t / 4, -0.001f * t);
            h.step();
        }
        // Nothing waits for the stop: each line is in the file once its cycle has written it.
        EXPECT_EQ(fileBytes(name), "1\t0.25\t-0.001\n2\t0.5\t-0.002\n3\t0.75\t-0.003\n");
        h.stop();
        BlockHarness::setInputs(writer, 7, 8, 9);
        h.step();
        h.stop();
        EXPECT_EQ(fileBytes(name), "7\t8\t9\n") << "a new run starts a new recording";
    }
    writeFile(name, "1\t0.25\t-0.001\n2\t0.5\t-0.002\n3\t0.75\t-0.003\n");
    const QList<QList<float>> expected{{1, 0.25f, -0.001f}, {2, 0.5f, -0.002f}, {3, 0.75f, -0.003f}, {0, 0, 0}};
    EXPECT_EQ(playBack(name, 3, 4), expected);
    // A hand-made file without a final newline keeps its last value, once a cycle has found
    // nothing behind it.
    writeFile(name, "1\t2\n3\t4");
    EXPECT_EQ(playBack(name, 2, 4), (QList<QList<float>>{{1, 2}, {0, 0}, {3, 4}, {0, 0}}));
}

// Another program still writing the file: the reader may reach its end in the middle of a line.
// Each row appends its part before a cycle; a line comes out only whole, however many parts it
// arrives in, and a part behind which the next cycle finds nothing is the file's last line.
TEST(ValueFile, ALineStillBeingWrittenIsReadWhole)
{
    const struct
    {
        const char* what;
        QList<QByteArray> parts;
        QList<QList<float>> outputs;
    } cases[] = {
        {"two parts", {"10", "01\t7\n", "2\t8\n"}, {{0, 0}, {1001, 7}, {2, 8}}},
        {"four parts", {"1", "0", "01\t", "7\n"}, {{0, 0}, {0, 0}, {0, 0}, {1001, 7}}},
        {"behind a whole line", {"1\t2\n10", "01\t7\n"}, {{1, 2}, {1001, 7}}},
        {"never ended", {"1\t2\n5\t6", "", ""}, {{1, 2}, {0, 0}, {5, 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QFile file(dir.filePath("growing.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setChannels(2);
        reader->setFileName(file.fileName());
        QList<QList<float>> rows;
        for (const QByteArray& part : c.parts) {
            file.write(part);
            h.step();
            rows << QList<float>{BlockHarness::output(reader, 0), BlockHarness::output(reader, 1)};
        }
        h.stop();
        EXPECT_EQ(rows, c.outputs);
    }
}

TEST(ValueFile, RelativeNamesFollowTheCurrentDirectory)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        BlockHarness h;
        auto* writer = h.add<ValueWriter>();
        writer->setFileName("relative.txt");
        BlockHarness::setInput(writer, 0, 4);
        h.step();
    }
    QDir::setCurrent(before);
    EXPECT_EQ(fileBytes(dir.filePath("relative.txt")), "4\n");
}

// On the program thread, stopped from this one in the middle of its cycles: every cycle that wrote
// is in the file, and a stop that lands inside a write neither tears a line nor writes after it.
TEST(ValueFile, StopFromAnotherThreadKeepsEveryWrittenLine)
{
    QTemporaryDir dir;
    BlockHarness h;
    auto* writer = h.add<ValueWriter>();
    writer->setFileName(dir.filePath("threaded.txt"));
    auto* time = h.add(41); // milliseconds since the start
    h.wire(time, writer);
    State::initStateProcessor();
    for (int run = 0; run < 3; ++run) {
        h.state().start(nullptr);
        // A few cycles more each run, so that the stop meets the cycle at other places.
        ASSERT_TRUE(TestWait::waitFor([&] { return h.state().time() >= unsigned(4 + run); })) << "run " << run;
        h.state().stop();
        const QList<QByteArray> lines = fileBytes(dir.filePath("threaded.txt")).split('\n');
        EXPECT_TRUE(lines.last().isEmpty()) << "whole lines only";
        EXPECT_GE(lines.size() - 1, qsizetype(h.state().time()) - 1);
        EXPECT_LE(lines.size() - 1, qsizetype(h.state().time()));
    }
    State::kill();
}

// The user hears once per run of a file the block cannot open, and the run goes on.
TEST(ValueFile, UnusableFileIsReportedOnce)
{
    QTemporaryDir dir;
    WarningRecorder shell;
    BlockHarness h;
    auto* writer = h.add<ValueWriter>();
    writer->setFileName(dir.filePath("missing/dir/out.txt"));
    auto* reader = h.add<ValueReader>();
    reader->setFileName(dir.filePath("absent.txt"));
    auto* unnamed = h.add<ValueWriter>();
    BlockHarness::setInput(writer, 0, 3);
    EXPECT_EQ(h.trace(reader, 4), (QList<float>{0, 0, 0, 0}));
    QCoreApplication::processEvents();
    ASSERT_EQ(shell.warnings.size(), 3) << shell.warnings.join('\n').toStdString();
    EXPECT_TRUE(shell.warnings[0].contains("missing/dir/out.txt"));
    EXPECT_TRUE(shell.warnings[1].contains("absent.txt"));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
    Q_UNUSED(unnamed)
}

// A FIFO would block the open until a peer comes and a device never ends; they and folders are
// refused at once, as a file that cannot be opened.
TEST(ValueFile, OnlyRegularFilesAreOpened)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& name : {fifo, QString("/dev/zero"), dir.path()}) {
        SCOPED_TRACE(name.toStdString());
        WarningRecorder shell;
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setFileName(name);
        auto* writer = h.add<ValueWriter>();
        writer->setFileName(name);
        BlockHarness::setInput(writer, 0, 3);
        EXPECT_EQ(h.trace(reader, 2), (QList<float>{0, 0}));
        h.stop();
        QCoreApplication::processEvents();
        ASSERT_EQ(shell.warnings.size(), 2) << shell.warnings.join('\n').toStdString();
        for (const QString& warning : shell.warnings)
            EXPECT_TRUE(warning.contains(name)) << warning.toStdString();
    }
}

// A disk that fills during a run: the user hears once which file and why, the recording ends with
// its last whole line, and nothing is written after it, even once there is room again.
TEST(ValueFile, AWriteThatFailsDuringARunIsReportedOnceAndLeavesWholeLines)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("full.txt");
    WarningRecorder shell;
    BlockHarness h;
    auto* writer = h.add<ValueWriter>();
    writer->setChannels(2);
    writer->setFileName(name);
    BlockHarness::setInputs(writer, 1.5, -2); // 7 bytes a line
    {
        const FileSizeLimit full(17); // room for two lines and part of a third
        EXPECT_EQ(h.step(5), 0) << "the program runs on";
    }
    h.step(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(fileBytes(name), "1.5\t-2\n1.5\t-2\n");
    ASSERT_EQ(shell.warnings.size(), 1) << shell.warnings.join('\n').toStdString();
    EXPECT_TRUE(shell.warnings[0].contains(name)) << shell.warnings[0].toStdString();
    EXPECT_TRUE(shell.warnings[0].contains(qt_error_string(EFBIG))) << shell.warnings[0].toStdString();
}

TEST(ValueFile, ChannelsAndFileNameAreSavedWithTheBlock)
{
    BlockHarness h;
    auto* writer = h.add<ValueWriter>();
    EXPECT_EQ(writer->channels(), 1u);
    EXPECT_EQ(writer->setChannels(25), 20u);
    EXPECT_EQ(writer->getSlot(SlotPosition_t::LEFT, 19)->getName(), "20");
    EXPECT_EQ(writer->setChannels(0), 1u);
    writer->setParams({{"filename", "data/out.txt"}});
    EXPECT_EQ(writer->saveParams(), (QMap<QString, QString>{{"filename", "data/out.txt"}}));
    writer->setParams({});
    EXPECT_EQ(writer->fileName(), "");
}

} // namespace

namespace {

QByteArray exampleBytes(const char* name)
{
    QFile file(QString(TESVIEW_EXAMPLES) + "/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The example pair: one program records 250 cycles, the other plays them back and records what it
// plays, ending where the recording ends, so the two files agree byte for byte.
TEST(ValueFile, ExamplesRecordAndPlayBack)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    for (const char* example : {"record.tsn", "playback.tsn"}) {
        BlockHarness h;
        ASSERT_TRUE(h.loadXml(exampleBytes(example))) << example;
        EXPECT_EQ(h.step(1000), 1) << example << " ends through its exit block";
    }
    QDir::setCurrent(before);
    const QByteArray recorded = fileBytes(dir.filePath("record.txt"));
    EXPECT_TRUE(recorded.startsWith("1\t50\n2\t50\n"));
    EXPECT_TRUE(recorded.endsWith("\n250\t50\n"));
    EXPECT_EQ(fileBytes(dir.filePath("playback.txt")), recorded);
}

} // namespace
