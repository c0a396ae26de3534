// Value files: the line format, a run recorded by the writer and played back by the reader cycle
// by cycle, and files the reader or writer cannot use.

#include "blocks/valuefileformat.h"
#include "blocks/valuereader.h"
#include "blocks/valuewriter.h"
#include "core/descriptor.h"
#include "core/regularfile.h"
#include "core/shellhooks.h"
#include "support/blockharness.h"
#include "support/callstop.h"
#include "support/countedfilecalls.h"
#include "support/filesizelimit.h"
#include "support/fusemount.h"
#include "support/otheruser.h"
#include "support/waitfor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where a case keeps its file: a fresh folder, or a fusefat stick where the case asks for one.
struct CasePlace
{
    QTemporaryDir dir;
    std::unique_ptr<FuseMount> stick;

    // False where a stick was asked for and none could be mounted (skipped says why).
    bool make(const FatSticks& sticks, bool onStick, QString* skipped)
    {
        return !onStick || (stick = sticks.mount(skipped)) != nullptr;
    }
    QString path(const QString& name) const { return stick ? stick->path(name) : dir.filePath(name); }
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

// Clocks for the reader that move only when a test moves them. The calendar starts at the real
// time unless the test gives another start, and a file's age is set on it (setAge), so that a file
// is as old as the test says.
struct TestClock
{
    std::chrono::milliseconds now{0};
    const std::chrono::system_clock::time_point start = std::chrono::system_clock::now();
    ValueLineSource::Clocks clocks() const
    {
        return {[this] { return now; }, [this] { return start + now; }};
    }
    void setAge(const QString& name, std::chrono::milliseconds age) const { setModified(name, start - age); }
    static void setModified(const QString& name, std::chrono::system_clock::time_point time)
    {
        const auto modified = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
        const timespec times[2] = {{0, UTIME_OMIT},
                                   {time_t(modified.count() / 1000000000), long(modified.count() % 1000000000)}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(name).constData(), times, 0), 0);
    }
};

// An even second, on which a test's calendar starts where the file times it sets must fall on
// whole seconds or even ones.
std::chrono::system_clock::time_point evenSecond()
{
    using namespace std::chrono;
    const auto second = floor<seconds>(system_clock::now());
    return second - second.time_since_epoch() % seconds(2);
}

QList<float> row(const Node* reader, unsigned outputs)
{
    QList<float> values;
    for (unsigned i = 0; i < outputs; ++i)
        values << BlockHarness::output(reader, i);
    return values;
}

// Lines "n, recording, n" for n from first to last, each padded with a fourth field to length bytes
// when a length is given.
QByteArray recording(int first, int last, int number, qsizetype length = 0)
{
    QByteArray lines;
    for (int n = first; n <= last; ++n) {
        QByteArray line = QByteArray::number(n) + '\t' + QByteArray::number(number) + '\t' + QByteArray::number(n);
        if (length > 0)
            line += '\t' + QByteArray(length - line.size() - 2, '0');
        lines += line + '\n';
    }
    return lines;
}

// The rows a reader of three outputs gives for the lines.
QList<QList<float>> rowsOf(const QByteArray& lines)
{
    QList<QList<float>> rows;
    for (const QByteArray& line : lines.split('\n')) {
        if (line.isEmpty())
            continue;
        QList<float> r;
        for (double value : ValueFileFormat::parseLine(line, 3))
            r << float(value);
        rows << r;
    }
    return rows;
}

// A reader on the file, last written age before the run, stepped for a number of cycles, its clock
// moving on by perCycle before each: the outputs of each cycle.
QList<QList<float>> playBack(const QString& name, unsigned outputs, int cycles,
                             std::chrono::milliseconds perCycle = std::chrono::milliseconds(10),
                             std::chrono::milliseconds age = std::chrono::milliseconds(0),
                             std::chrono::system_clock::time_point start = std::chrono::system_clock::now())
{
    TestClock time{std::chrono::milliseconds(0), start};
    time.setAge(name, age);
    BlockHarness h;
    auto* reader = h.add<ValueReader>();
    reader->setChannels(outputs);
    reader->setFileName(name);
    reader->setClocks(time.clocks());
    QList<QList<float>> rows;
    for (int c = 0; c < cycles; ++c) {
        time.now += perCycle;
        h.step();
        rows << row(reader, outputs);
    }
    return rows;
}

// A writer thread and the reader in this one take turns: each waits until the other has passed the
// turn to it, so that what the reader sees does not hang on how the machine runs the two threads.
class Turns
{
public:
    enum Side : bool { Reader = false, Writer = true };
    // False when the turn does not come in time: the other side gave up.
    [[nodiscard]] bool await(Side side) const
    {
        return TestWait::waitStill([&] { return m_side.load() == side; });
    }
    void pass() { m_side = !m_side.load(); }

private:
    std::atomic<bool> m_side{Reader};
};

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

// Whole lines of any length, and a line too long for the format cut where the format cuts it: its
// rest is skipped over the next cycles, which give 0, and the line after it comes whole.
TEST(ValueFile, LongLinesAreReadWhole)
{
    QByteArray longLine;
    while (longLine.size() < 5000)
        longLine += "12345.6\t";
    longLine += "9\n";
    QTemporaryDir dir;
    writeFile(dir.filePath("long.txt"), longLine + "1\t2\n");
    EXPECT_EQ(playBack(dir.filePath("long.txt"), 2, 2), (QList<QList<float>>{{12345.6f, 12345.6f}, {1, 2}}));

    writeFile(dir.filePath("overlong.txt"), "3\t4\t" + QByteArray(3 * ValueFileFormat::MAXLINE, '7') + "\n5\t6\n");
    const int skipping = int(3 * ValueFileFormat::MAXLINE / ValueLineSource::SKIPPERCYCLE) + 1;
    const QList<QList<float>> rows = playBack(dir.filePath("overlong.txt"), 2, skipping + 3);
    const QList<float> zeros{0, 0}, after{5, 6};
    ASSERT_EQ(rows.count(after), 1);
    const qsizetype at = rows.indexOf(after);
    EXPECT_EQ(rows.first(), (QList<float>{3, 4})) << "the cut line";
    EXPECT_LE(at, skipping + 1);
    EXPECT_EQ(rows.count(zeros), rows.size() - 2) << "only zeros while skipping, and after the end";
}

// A file without line ends, a terabyte of zeros that takes no room on disk: each cycle reads a
// bounded amount in block reads, never a byte at a time, and gets on with the skip; the stop after
// it comes at once.
TEST(ValueFile, LineWithoutEndIsReadInBoundedSteps)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("endless.txt");
    writeFile(name, "");
    if (!QFile::resize(name, qint64(1) << 40))
        GTEST_SKIP() << "no sparse files here";
    CountedFileCalls calls;
    BlockHarness h;
    auto* reader = h.add<ValueReader>();
    reader->setFileName(name);
    reader->setFileCalls(&calls);
    for (int cycle = 0; cycle < 6; ++cycle) {
        SCOPED_TRACE(cycle);
        const qint64 bytesBefore = calls.bytes;
        const int readsBefore = calls.reads;
        EXPECT_EQ(h.trace(reader, 1), QList<float>{0});
        const qint64 bytes = calls.bytes - bytesBefore;
        const int reads = calls.reads - readsBefore;
        EXPECT_LE(bytes, 2 * ValueFileFormat::MAXLINE);
        EXPECT_GE(bytes, cycle == 0 ? ValueFileFormat::MAXLINE - 1 : ValueLineSource::SKIPPERCYCLE);
        EXPECT_LE(reads, 2 + 2 * ValueLineSource::SKIPPERCYCLE / ValueLineSource::SKIPBLOCK) << bytes << " bytes";
    }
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
}

// A last line without a newline keeps its last value. A file that has not grown for a second when
// the reader reaches that line, as a file made by hand, gives it at once; one written just now
// gives it once the file has not grown for a second after that. A time in whole seconds may have
// been cut from one a moment later, by up to two seconds on FAT: only three seconds make it old.
TEST(ValueFile, ALastLineWithoutANewlineIsGivenOnceTheFileIsStill)
{
    using namespace std::chrono_literals;
    const QList<float> first{1, 2}, last{3, 4}, none{0, 0};
    const struct
    {
        const char* what;
        std::chrono::milliseconds age; // when the file was last written, before the run
        bool wholeSeconds;             // the time the file system keeps
        std::chrono::milliseconds perCycle;
        QList<QList<float>> rows;
    } cases[] = {
        {"written long before", 10s, false, 10ms, {first, last, none}},
        {"a second old when the reader reaches the line", 980ms, false, 10ms, {first, last, none}},
        {"just under a second old then", 979ms, false, 10ms, {first, none, none}},
        {"written just before the run", 0ms, false, 300ms, {first, none, none, none, none, last, none}},
        {"a time in whole seconds, a second old", 1s, true, 10ms, {first, none, none}},
        {"a time in whole seconds, two seconds old", 2s, true, 10ms, {first, none, none}},
        {"a time in whole seconds, three seconds old", 3s, true, 10ms, {first, last, none}},
        {"a time in whole seconds, written long before", 60s, true, 10ms, {first, last, none}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        writeFile(dir.filePath("hand.txt"), "1\t2\n3\t4");
        const auto start = evenSecond() + (c.wholeSeconds ? 0ms : 500ms);
        EXPECT_EQ(playBack(dir.filePath("hand.txt"), 2, int(c.rows.size()), c.perCycle, c.age, start), c.rows);
    }
}

// A writer that writes the part of a line just before a second turns and its rest 0.3 s later, as a
// program recording every few milliseconds does, on file systems that keep times of every grain
// (each write stamps the file as the file system would). The line comes whole: a time cut to the
// second, or to an even one, makes the part look a second old as soon as the second turns, and FAT
// on FUSE moves no time while the file is open; the reader's own looks show that the file grows.
TEST(ValueFile, ALineBeingWrittenIsReadWholeWhateverTimesTheFileSystemKeeps)
{
    using namespace std::chrono;
    using namespace std::chrono_literals;
    using Stamp = std::function<system_clock::time_point(system_clock::time_point)>;
    const system_clock::time_point start = evenSecond();
    const struct
    {
        const char* what;
        Stamp stamp; // the time a write at a moment leaves on the file
    } systems[] = {
        {"nanoseconds", [](system_clock::time_point t) { return t; }},
        {"whole seconds (ext4 with 128-byte inodes)", [](system_clock::time_point t) { return floor<seconds>(t); }},
        {"even seconds (FAT)",
         [](system_clock::time_point t) {
             const auto second = floor<seconds>(t);
             return second - second.time_since_epoch() % 2s;
         }},
        {"a time that no write moves (fusefat)", [start](system_clock::time_point) { return start - 10s; }},
    };
    const struct
    {
        milliseconds at;
        const char* bytes;
    } writes[] = {{0ms, "1\t1\t1\n"}, {993ms, "10008\t3"}, {1293ms, "8\t-10008\n"}};
    for (const auto& system : systems) {
        SCOPED_TRACE(system.what);
        QTemporaryDir dir;
        QFile file(dir.filePath("recording.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        TestClock time{0ms, start};
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setChannels(3);
        reader->setFileName(file.fileName());
        reader->setClocks(time.clocks());
        QList<QList<float>> rows;
        for (const auto& write : writes) {
            // The reader's cycles every 20 ms up to the write, then the write.
            for (; time.now < write.at; time.now += 20ms) {
                h.step();
                if (const QList<float> r = row(reader, 3); r != QList<float>{0, 0, 0})
                    rows << r;
            }
            ASSERT_EQ(file.write(write.bytes), qint64(qstrlen(write.bytes)));
            TestClock::setModified(file.fileName(), system.stamp(start + write.at));
        }
        for (const milliseconds end = time.now + 2s; time.now < end; time.now += 20ms) {
            h.step();
            if (const QList<float> r = row(reader, 3); r != QList<float>{0, 0, 0})
                rows << r;
        }
        h.stop();
        EXPECT_EQ(rows, (QList<QList<float>>{{1, 1, 1}, {10008, 38, -10008}}));
    }
}

// Another program still writing the file: the reader may reach its end in the middle of a line,
// and a writer that buffers its output may finish the line seconds later. In each cycle of a case
// the clock moves on, a part is appended, and the cycle reads. A line comes out only whole, however
// many parts and cycles it takes; only a part behind which the file has not grown for a second is
// the file's last line. Cycles seconds apart, as single steps come, read alike.
TEST(ValueFile, ALineStillBeingWrittenIsReadWhole)
{
    struct Cycle
    {
        int after; // milliseconds since the cycle before
        const char* part;
        QList<float> outputs;
    };
    const struct
    {
        const char* what;
        QList<Cycle> cycles;
    } cases[] = {
        {"two parts", {{10, "10", {0, 0}}, {10, "01\t7\n", {1001, 7}}, {10, "2\t8\n", {2, 8}}}},
        {"four parts", {{10, "1", {0, 0}}, {10, "0", {0, 0}}, {10, "01\t", {0, 0}}, {10, "7\n", {1001, 7}}}},
        {"behind a whole line", {{10, "1\t2\n10", {1, 2}}, {10, "01\t7\n", {1001, 7}}}},
        {"a pause of 150 ms", {{10, "1.", {0, 0}}, {20, "", {0, 0}}, {30, "", {0, 0}}, {100, "5\t1\n", {1.5f, 1}}}},
        {"the rest just before a second",
         {{10, "1.", {0, 0}}, {500, "", {0, 0}}, {499, "", {0, 0}}, {1, "5\t1\n", {1.5f, 1}}}},
        {"growth starts the wait again",
         {{10, "1", {0, 0}}, {900, "2", {0, 0}}, {900, "", {0, 0}}, {99, "", {0, 0}}, {1, "", {12, 0}}}},
        {"a last line without a newline",
         {{10, "1\t2\n5\t6", {1, 2}}, {10, "", {0, 0}}, {999, "", {0, 0}}, {1, "", {5, 6}}, {5000, "", {0, 0}}}},
        {"a pause of a second parts the line", {{10, "1.", {0, 0}}, {1000, "", {1, 0}}, {10, "5\t1\n", {5, 1}}}},
        {"single steps, the rest between them", {{10, "1.", {0, 0}}, {5000, "5\t1\n", {1.5f, 1}}}},
        {"single steps, a file that stopped", {{10, "1\t2\n3\t4", {1, 2}}, {5000, "", {3, 4}}, {5000, "", {0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QFile file(dir.filePath("growing.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        TestClock time;
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setChannels(2);
        reader->setFileName(file.fileName());
        reader->setClocks(time.clocks());
        QList<QList<float>> rows, expected;
        for (const Cycle& cycle : c.cycles) {
            time.now += std::chrono::milliseconds(cycle.after);
            file.write(cycle.part);
            h.step();
            rows << row(reader, 2);
            expected << cycle.outputs;
        }
        h.stop();
        EXPECT_EQ(rows, expected);
    }
}

// A writer in a thread of its own that pauses in the middle of a line, as buffered output ends a
// block: the reader cycles on meanwhile and gives the line whole, never the part alone.
TEST(ValueFile, ALineAWriterPausesInIsReadWhole)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("paused.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    TestClock time;
    BlockHarness h;
    auto* reader = h.add<ValueReader>();
    reader->setChannels(3);
    reader->setFileName(file.fileName());
    reader->setClocks(time.clocks());
    h.step();
    Turns turns;
    std::thread writer([&] {
        for (const char* part : {"1.", "5\t1\t1\n"}) {
            if (!turns.await(Turns::Writer))
                return;
            file.write(part);
            turns.pass();
        }
    });
    turns.pass();
    ASSERT_TRUE(turns.await(Turns::Reader));
    // 150 ms of cycles between the parts, as between two writes of a buffered writer.
    QList<QList<float>> rows;
    for (int cycle = 0; cycle < 5; ++cycle) {
        time.now += std::chrono::milliseconds(30);
        h.step();
        rows << row(reader, 3);
    }
    turns.pass();
    const bool rest = turns.await(Turns::Reader);
    writer.join();
    ASSERT_TRUE(rest);
    time.now += std::chrono::milliseconds(30);
    h.step();
    EXPECT_EQ(rows, QList<QList<float>>(5, {0, 0, 0})) << "only zeros while the line was unended";
    EXPECT_EQ(row(reader, 3), (QList<float>{1.5f, 1, 1}));
}

// A file started again between two cycles, as an editor, a script or a value writer does it, once
// the reader has reached the end of what it held: the reader goes back to the top at once, and
// gives no line joined from an old and a new part. A name removed is no new file: the open one is
// read on.
TEST(ValueFile, AFileStartedAgainIsReadFromItsTop)
{
    const QByteArray first = "1\t1\n2\t1\n3\t1\n4\t1\n";
    const struct
    {
        const char* what;
        QByteArray before; // the file's contents, read to their end before the change
        std::function<void(const QString&)> change;
        QList<QList<float>> after;
        int warnings;
    } cases[] = {
        {"cut shorter than what was read",
         first,
         [](const QString& name) { writeFile(name, "9\t2\n"); },
         {{9, 2}, {0, 0}},
         0},
        {"cut to nothing", first, [](const QString& name) { writeFile(name, ""); }, {{0, 0}, {0, 0}}, 0},
        {"written anew beyond what was read",
         first,
         [](const QString& name) { writeFile(name, "10\t2\n11\t2\n12\t2\n13\t2\n14\t2\n"); },
         {{10, 2}, {11, 2}},
         0},
        {"written anew at the same length",
         first,
         [](const QString& name) { writeFile(name, "5\t2\n6\t2\n7\t2\n8\t2\n"); },
         {{5, 2}, {6, 2}},
         0},
        {"cut inside a held line",
         "1\t1\n2.",
         [](const QString& name) { writeFile(name, "7\t2\n8\t2\n9\t2\n"); },
         {{7, 2}, {8, 2}},
         0},
        {"replaced under its name",
         first,
         [](const QString& name) {
             writeFile(name + ".new", "20\t2\n21\t2\n22\t2\n23\t2\n");
             ASSERT_EQ(std::rename(QFile::encodeName(name + ".new"), QFile::encodeName(name)), 0);
         },
         {{20, 2}, {21, 2}},
         0},
        {"replaced by a pipe",
         first,
         [](const QString& name) {
             ASSERT_TRUE(QFile::remove(name));
             ASSERT_EQ(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
         },
         {{0, 0}, {0, 0}},
         1},
        {"removed", first, [](const QString& name) { ASSERT_TRUE(QFile::remove(name)); }, {{0, 0}, {0, 0}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString name = dir.filePath("restarted.txt");
        const TestClock time;
        writeFile(name, c.before);
        WarningRecorder shell;
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setChannels(2);
        reader->setFileName(name);
        reader->setClocks(time.clocks());
        h.step(c.before == first ? 4 : 2);
        const QList<float> lastLine{4, 1}, holdingAPart{0, 0};
        EXPECT_EQ(row(reader, 2), c.before == first ? lastLine : holdingAPart);
        c.change(name);
        QList<QList<float>> rows;
        for (qsizetype i = 0; i < c.after.size(); ++i) {
            h.step();
            rows << row(reader, 2);
        }
        h.stop();
        EXPECT_EQ(rows, c.after);
        QCoreApplication::processEvents();
        ASSERT_EQ(shell.warnings.size(), c.warnings) << shell.warnings.join('\n').toStdString();
        if (c.warnings > 0) {
            EXPECT_TRUE(shell.warnings[0].contains(name)) << shell.warnings[0].toStdString();
        }
    }
}

// A FUSE file system that answers fstat of an open file by the file's name, as bindfs does.
class StatusByName : public FileCalls
{
public:
    explicit StatusByName(QByteArray path) : m_path(std::move(path)) {}
    int fstat(int, struct stat* status) const override { return FileCalls::stat(m_path, status); }

private:
    QByteArray m_path;
};

// A bindfs mount of a folder, as a share shows it. The kernel keeps no file status for it, so
// that a change made underneath shows at the next look.
std::unique_ptr<FuseMount> bindMount(const QString& folder)
{
    return std::make_unique<FuseMount>(folder, QStringList{"bindfs", "-o", "attr_timeout=0,entry_timeout=0"});
}

// Whether a file open on the mount reads on past the size of the file made under its name once it
// was renamed away underneath. bindfs answers the open file's status by its name, and the kernel
// cuts buffered reads at the size that status shows: 1.18 is read so, 1.14 mounted with
// attr_timeout=0 reads the open file whole.
bool readsARenamedFileWhole(const FuseMount& mount, const QString& underneath)
{
    const QString name = underneath + "/probe.txt";
    const QByteArray path = QFile::encodeName(name);
    writeFile(name, "0123456789abcdef");
    QFile open(mount.path("probe.txt"));
    char bytes[16];
    bool whole = open.open(QIODevice::ReadOnly) && ::pread(open.handle(), bytes, 16, 0) == 16;
    whole = whole && std::rename(path, path + ".1") == 0;
    writeFile(name, "new\n");
    struct stat status = {};
    whole = whole && ::fstat(open.handle(), &status) == 0 && ::pread(open.handle(), bytes, 16, 0) == 16;
    open.close();
    std::remove(path);
    std::remove(path + ".1");
    return whole;
}

// A recording deleted and made anew underneath a FUSE mount that answers fstat by the file's name:
// the open file then shows the new file's inode and size, while its reads give the old bytes or,
// on a mount whose reads are cut at the size shown (bindfs 1.18), as many as the new file holds.
// The reader opens the file again by its name and plays the new recording, where the reads are cut
// once STATUSCACHE has passed.
TEST(ValueFile, AFileMadeAnewUnderAFuseMountIsOpenedAgainByItsName)
{
    const struct
    {
        const char* what;
        bool mount; // a real bindfs mount, else the status by name through the file calls
    } cases[] = {{"the status by name", false}, {"a bindfs mount", true}};
    QString skipped;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath("files"));
        const std::unique_ptr<FuseMount> mount = c.mount ? bindMount(dir.filePath("files")) : nullptr;
        if (mount && !mount->mounted()) {
            skipped = FuseMount::error();
            continue;
        }
        const QString underneath = dir.filePath("files/recording.txt");
        const QString name = mount ? mount->path("recording.txt") : underneath;
        writeFile(underneath, "1\t1\n2\t1\n3\t1\n4\t1\n");
        const StatusByName calls(QFile::encodeName(name));
        const bool cut = mount && !readsARenamedFileWhole(*mount, dir.filePath("files"));
        TestClock time;
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setChannels(2);
        reader->setFileName(name);
        reader->setClocks(time.clocks());
        if (!c.mount)
            reader->setFileCalls(&calls);
        h.step(4);
        EXPECT_EQ(row(reader, 2), (QList<float>{4, 1}));
        ASSERT_TRUE(QFile::remove(underneath));
        writeFile(underneath, "9\t2\n");
        constexpr std::chrono::milliseconds cycle{100};
        const qsizetype waits = cut ? ValueLineSource::STATUSCACHE / cycle : 0;
        QList<QList<float>> rows, expected(waits, {0, 0});
        expected << QList<float>{9, 2} << QList<float>{0, 0};
        for (qsizetype i = 0; i < expected.size(); ++i) {
            h.step();
            rows << row(reader, 2);
            time.now += cycle;
        }
        h.stop();
        EXPECT_EQ(rows, expected);
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
}

// bindfs behind the kernel's caches (a second each by default): the open file and its name are one
// file to the kernel, whose status is fetched by the name and kept a second. Reads stop at the size
// kept; one past it fetches the status anew, through the open file, once the second is over. A look
// at the name looks the name up again once its own second is over, which fetches the status by the
// name as well; reads that fetch it put the two seconds out of step. So a write shows up to a second
// late, and after a rotation the file renamed away reads only as far as the new one is long until
// its status runs out. Time is the test's.
class CachedStatusByName : public FileCalls
{
public:
    CachedStatusByName(QByteArray path, const TestClock& time) : m_path(std::move(path)), m_time(time) {}
    int stat(const QByteArray& path, struct stat* status) const override
    {
        if (path != m_path)
            return FileCalls::stat(path, status);
        struct stat fetched = {};
        if (m_lookedUp && m_time.now - m_lookedUpAt < std::chrono::seconds(1))
            return kept(status);
        if (FileCalls::stat(m_path, &fetched) != 0)
            return -1;
        keep(fetched);
        m_lookedUp = true;
        m_lookedUpAt = m_time.now;
        *status = m_status;
        return 0;
    }
    int fstat(int, struct stat* status) const override { return kept(status); }
    qint64 pread(int fd, char* data, qint64 size, qint64 offset) const override
    {
        struct stat fetched = {};
        if (offset + size > m_status.st_size && runOut() && FileCalls::fstat(fd, &fetched) == 0)
            keep(fetched);
        const qint64 allowed = qBound<qint64>(0, m_status.st_size - offset, size);
        return allowed > 0 ? FileCalls::pread(fd, data, allowed, offset) : 0;
    }

private:
    bool runOut() const { return !m_fetched || m_time.now - m_fetchedAt >= std::chrono::seconds(1); }
    void keep(const struct stat& status) const
    {
        m_status = status;
        m_fetched = true;
        m_fetchedAt = m_time.now;
    }
    int kept(struct stat* status) const
    {
        struct stat fetched = {};
        if (runOut()) {
            if (FileCalls::stat(m_path, &fetched) != 0)
                return -1;
            keep(fetched);
        }
        *status = m_status;
        return 0;
    }

    QByteArray m_path;
    const TestClock& m_time;
    mutable struct stat m_status = {};
    mutable bool m_fetched = false;
    mutable std::chrono::milliseconds m_fetchedAt{0};
    mutable bool m_lookedUp = false;
    mutable std::chrono::milliseconds m_lookedUpAt{0};
};

// A writer that rotates its recordings: it appends whole lines 60 ms apart and, straight after a
// recording's last line, renames the file to NAME.1 or removes it, and makes it anew; the reader
// cycles every 20 ms. Every line of the four recordings comes once and in order: the last ones from
// the file renamed away, before the new file's first. So too where the open file's status is the
// name's (bindfs), also behind the kernel's cache of it, where a write shows up to a second late and
// the file renamed away reads for a second only as far as the new one is long, and on a mount. A
// mount that cuts those reads for as long as the name shows the new file (bindfs 1.18) loses the
// lines of a recording that were not read before it was renamed away, and only those.
TEST(ValueFile, ARotatedRecordingGivesItsLastLinesBeforeTheNewOne)
{
    using namespace std::chrono;
    using namespace std::chrono_literals;
    enum class View { Plain, StatusByName, CachedStatusByName, Mount };
    const struct
    {
        const char* what;
        View view;
    } views[] = {
        {"a plain file system", View::Plain},
        {"a status answered by name", View::StatusByName},
        {"a status answered by name and kept a second", View::CachedStatusByName},
        {"a bindfs mount", View::Mount},
    };
    constexpr int recordings = 4, perRecording = 50;
    constexpr milliseconds lineEvery = 60ms, cycleEvery = 20ms;
    QString skipped;
    for (const auto& view : views) {
        for (const bool removed : {false, true}) {
            SCOPED_TRACE(std::string(view.what) + (removed ? ", removed" : ", renamed to .1"));
            QTemporaryDir dir;
            ASSERT_TRUE(QDir(dir.path()).mkpath("files"));
            const std::unique_ptr<FuseMount> mount =
                view.view == View::Mount ? bindMount(dir.filePath("files")) : nullptr;
            if (mount && !mount->mounted()) {
                skipped = FuseMount::error();
                continue;
            }
            const QString underneath = dir.filePath("files/recording.txt");
            const QString name = mount ? mount->path("recording.txt") : underneath;
            const bool cut = mount && !readsARenamedFileWhole(*mount, dir.filePath("files"));
            QFile out(underneath);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            TestClock time;
            const StatusByName byName(QFile::encodeName(name));
            const CachedStatusByName cached(QFile::encodeName(name), time);
            BlockHarness h;
            auto* reader = h.add<ValueReader>();
            reader->setChannels(3);
            reader->setFileName(name);
            reader->setClocks(time.clocks());
            if (view.view == View::StatusByName)
                reader->setFileCalls(&byName);
            if (view.view == View::CachedStatusByName)
                reader->setFileCalls(&cached);
            QList<QList<float>> rows, written;
            for (const milliseconds end = recordings * perRecording * lineEvery + 4s; time.now < end;
                 time.now += cycleEvery) {
                while (written.size() < recordings * perRecording && written.size() * lineEvery <= time.now) {
                    const int n = int(written.size()) + 1, number = (n - 1) / perRecording + 1;
                    written << QList<float>{float(n), float(number), float(n)};
                    ASSERT_GT(out.write(ValueFileFormat::formatLine({double(n), double(number), double(n)})), 0);
                    if (n % perRecording > 0)
                        continue;
                    out.close();
                    const QByteArray path = QFile::encodeName(underneath);
                    ASSERT_EQ(removed ? std::remove(path) : std::rename(path, path + ".1"), 0);
                    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
                }
                h.step();
                if (const QList<float> r = row(reader, 3); r != QList<float>{0, 0, 0})
                    rows << r;
            }
            h.stop();
            QStringList lost;
            QList<QList<float>> expected = written;
            for (const QList<float>& line : written) {
                if (rows.contains(line))
                    continue;
                lost << QString::number(line[0]);
                // The recording's end, from this line on, was never read.
                if (cut && std::none_of(rows.begin(), rows.end(), [&](const QList<float>& r) {
                        return r[1] == line[1] && r[0] > line[0];
                    }))
                    expected.removeOne(line);
            }
            EXPECT_EQ(rows, expected) << "lines never given: " << lost.join(' ').toStdString();
        }
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
}

// A recording rotated underneath a share that bindfs mounts with its default caches, where the
// kernel keeps a file's status a second. The writer writes a line only once the reader has given
// those before it, and renames or removes the file straight after a recording's last line, so every
// rotation finds that line unread: it comes from the file renamed away, then the new recording, and
// no line twice. The reader's clock stands still: the wait for the renamed file's last line ends
// by its read alone, whenever the kernel lets the read go past the new file's size.
TEST(ValueFile, ARecordingRotatedUnderAShareWithDefaultCachesGivesEveryLineOnce)
{
    constexpr int recordings = 3, perRecording = 3;
    QString skipped;
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "renamed to .1");
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath("files"));
        const FuseMount mount(dir.filePath("files"), {"bindfs"});
        if (!mount.mounted()) {
            skipped = FuseMount::error();
            continue;
        }
        const QString underneath = dir.filePath("files/recording.txt");
        QFile out(underneath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const TestClock time;
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setChannels(3);
        reader->setFileName(mount.path("recording.txt"));
        reader->setClocks(time.clocks());
        h.start();
        QList<QList<float>> rows, written;
        const auto given = [&] {
            return TestWait::waitStill([&] {
                h.step();
                if (const QList<float> r = row(reader, 3); r != QList<float>{0, 0, 0})
                    rows << r;
                return !rows.isEmpty() && rows.last() == written.last();
            });
        };
        for (int n = 1; n <= recordings * perRecording; ++n) {
            const int number = (n - 1) / perRecording + 1;
            written << QList<float>{float(n), float(number), float(n)};
            ASSERT_GT(out.write(ValueFileFormat::formatLine({double(n), double(number), double(n)})), 0);
            if (n % perRecording == 0 && n < recordings * perRecording) {
                out.close();
                const QByteArray path = QFile::encodeName(underneath);
                ASSERT_EQ(removed ? std::remove(path) : std::rename(path, path + ".1"), 0);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            }
            if (n % perRecording != 1) {
                ASSERT_TRUE(given()) << "line " << n << " never came; rows given: " << rows.size();
            }
        }
        h.stop();
        EXPECT_EQ(rows, written);
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
}

// What a file renamed away still holds beyond what was read comes first, whole, then the new file:
// more lines than the read-ahead holds; a last part without a newline, given as a line, since the
// file will not grow; a line too long for the format, cut where the format cuts it.
TEST(ValueFile, WhatARotatedFileStillHoldsComesFirst)
{
    const struct
    {
        const char* what;
        QByteArray rest;
        QList<QList<float>> rows;
    } cases[] = {
        {"more lines than the read-ahead holds", recording(3, 600, 1), rowsOf(recording(3, 600, 1))},
        {"a last part without a newline", "3\t1\t3", {{3, 1, 3}}},
        {"a line too long for the format", "3\t1\t" + QByteArray(ValueFileFormat::MAXLINE, '0'), {{3, 1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString name = dir.filePath("recording.txt");
        writeFile(name, recording(1, 2, 1));
        const TestClock time;
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setChannels(3);
        reader->setFileName(name);
        reader->setClocks(time.clocks());
        h.step(2);
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write(c.rest), c.rest.size());
        file.close();
        ASSERT_EQ(std::rename(QFile::encodeName(name), QFile::encodeName(name + ".1")), 0);
        writeFile(name, "9\t2\t9\n");
        const QList<QList<float>> expected = c.rows + QList<QList<float>>{{9, 2, 9}, {0, 0, 0}};
        QList<QList<float>> rows;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            h.step();
            rows << row(reader, 3);
        }
        h.stop();
        EXPECT_EQ(rows, expected);
    }
}

// A disk that answers no read while it refuses, with the reason given.
class RefusesReads : public FileCalls
{
public:
    qint64 pread(int fd, char* data, qint64 size, qint64 offset) const override
    {
        if (!refusing)
            return FileCalls::pread(fd, data, size, offset);
        errno = reason;
        return -1;
    }
    bool refusing = true;
    int reason = EIO;
};

// Whether rows, left out the cycles that gave nothing, are lines of written in their order, none
// twice.
bool writtenLinesInOrder(const QList<QList<float>>& rows, const QList<QList<float>>& written)
{
    auto line = written.begin();
    for (const QList<float>& r : rows) {
        if (r == QList<float>{0, 0, 0})
            continue;
        line = std::find(line, written.end(), r);
        if (line == written.end())
            return false;
        ++line;
    }
    return true;
}

// A stick read through fusefat 0.1, whose descriptors read a file only as far as it reached at
// their open and refuse reads past that ("Operation not permitted"). A descriptor counts as opened
// where these calls first see it; they mark its open file with O_NONBLOCK, which a regular file
// reads alike with, so that a number the system gives out again is told from the one it had.
// afterOpen, where set, runs once a descriptor's reach is taken, as a writer that writes between
// the open and the reader's look at the file.
class ReadsAsAtTheOpen : public FileCalls
{
public:
    std::function<void()> afterOpen;

    int fstat(int fd, struct stat* status) const override
    {
        reachOf(fd);
        return FileCalls::fstat(fd, status);
    }
    qint64 pread(int fd, char* data, qint64 size, qint64 offset) const override
    {
        const qint64 reach = reachOf(fd);
        struct stat status = {};
        if (offset + size > reach && offset < (FileCalls::fstat(fd, &status) == 0 ? status.st_size : 0)) {
            if (offset >= reach) {
                errno = EPERM;
                return -1;
            }
            size = reach - offset;
        }
        return FileCalls::pread(fd, data, size, offset);
    }

private:
    qint64 reachOf(int fd) const
    {
        const int flags = ::fcntl(fd, F_GETFL);
        struct stat status = {};
        if (flags >= 0 && !(flags & O_NONBLOCK) && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0
            && FileCalls::fstat(fd, &status) == 0) {
            m_reach[fd] = status.st_size;
            if (afterOpen)
                afterOpen();
        }
        return m_reach.value(fd);
    }
    mutable QMap<int, qint64> m_reach;
};

// Lines written after the reader opened the file, where a descriptor reads a file only as it was at
// its open (fusefat 0.1, on a stick and as calls that act so), lines longer than the read-ahead
// among them: the file opened again is the same, and every line comes once, in its order, without
// a word. A file renamed away cannot be opened again, and what it could not give is lost, but no
// line comes twice. Where no read goes through, the user hears so once, with the file and the
// reason, and the outputs stay 0.
TEST(ValueFile, LinesWrittenAfterTheOpenWhereADescriptorReadsTheFileAsAtItsOpenComeOnceAndInOrder)
{
    enum class Place { Stick, CallsAsAtTheOpen, NoReadGoesThrough };
    const struct
    {
        const char* what;
        Place place;
        QByteArray before; // in the file when the reader opens it
        QByteArray more;   // written after
        bool rotated;      // renamed away after its lines, and a new file made under the name
    } cases[] = {
        {"opened on the empty file", Place::Stick, "", recording(3, 6, 1), false},
        {"opened on the empty file, renamed away", Place::Stick, "", recording(3, 6, 1), true},
        {"opened after two lines", Place::Stick, recording(1, 2, 1), recording(3, 6, 1), false},
        {"opened after two lines, renamed away", Place::Stick, recording(1, 2, 1), recording(3, 6, 1), true},
        {"lines of 5,000 bytes", Place::Stick, recording(1, 2, 1, 5000), recording(3, 8, 1, 5000), false},
        {"calls, lines of 5,000 bytes", Place::CallsAsAtTheOpen, recording(1, 2, 1, 5000), recording(3, 8, 1, 5000),
         false},
        {"calls, opened on the empty file", Place::CallsAsAtTheOpen, "", recording(1, 6, 1), false},
        {"calls, renamed away", Place::CallsAsAtTheOpen, recording(1, 2, 1), recording(3, 6, 1), true},
        {"no read goes through", Place::NoReadGoesThrough, recording(1, 2, 1), recording(3, 6, 1), false},
    };
    const FatSticks sticks;
    QString skipped;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CasePlace place;
        if (!place.make(sticks, c.place == Place::Stick, &skipped))
            continue;
        // A name of its own on the one stick, where a file emptied by its open may still show its
        // old bytes.
        const QString name = place.path(QString("growing%1.txt").arg(&c - cases));
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        ASSERT_EQ(out.write(c.before), c.before.size());
        WarningRecorder shell;
        const TestClock time;
        const RefusesReads never;
        const ReadsAsAtTheOpen asAtTheOpen;
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setChannels(3);
        reader->setFileName(name);
        reader->setClocks(time.clocks());
        if (c.place == Place::NoReadGoesThrough)
            reader->setFileCalls(&never);
        if (c.place == Place::CallsAsAtTheOpen)
            reader->setFileCalls(&asAtTheOpen);
        h.start();
        for (qsizetype at = 0; at < c.more.size(); at = c.more.indexOf('\n', at) + 1) {
            // A line to a write, as a recording grows.
            const QByteArray line = c.more.mid(at, c.more.indexOf('\n', at) + 1 - at);
            ASSERT_EQ(out.write(line), line.size());
        }
        QList<QList<float>> written = rowsOf(c.before + c.more);
        if (c.rotated) {
            out.close();
            ASSERT_EQ(std::rename(QFile::encodeName(name), QFile::encodeName(name + ".1")), 0);
            writeFile(name, "9\t2\t9\n");
            written << QList<float>{9, 2, 9};
        }
        QList<QList<float>> rows;
        for (qsizetype i = 0; i < written.size() + 3; ++i) {
            h.step();
            rows << row(reader, 3);
        }
        h.stop();
        QCoreApplication::processEvents();
        if (c.place == Place::NoReadGoesThrough) {
            EXPECT_EQ(rows.count(QList<float>{0, 0, 0}), rows.size());
            ASSERT_EQ(shell.warnings.size(), 1) << shell.warnings.join('\n').toStdString();
            EXPECT_TRUE(shell.warnings[0].contains(qt_error_string(EIO))) << shell.warnings[0].toStdString();
            EXPECT_TRUE(shell.warnings[0].contains(name)) << shell.warnings[0].toStdString();
            continue;
        }
        if (c.rotated) {
            EXPECT_TRUE(writtenLinesInOrder(rows, written)) << ::testing::PrintToString(rows);
            EXPECT_EQ(rows.first(c.before.count('\n')), rowsOf(c.before));
            EXPECT_EQ(rows.count(written.last()), 1) << ::testing::PrintToString(rows);
        } else {
            EXPECT_EQ(rows.first(written.size()), written);
        }
        EXPECT_TRUE(shell.warnings.isEmpty()) << shell.warnings.join('\n').toStdString();
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
}

// A disk that fails the reads of the file for a while, twice, the first time for two reasons that
// take turns: the file reads on where it was, each line once. The user hears each reason once while
// the file stays lost, and again once it was read and is lost again; no word says the outputs stay
// 0, as they do not. Lines longer than the read-ahead make each cycle read.
TEST(ValueFile, AFileThatFailsNowAndThenIsReportedOncePerLossAndReadOnWhereItWas)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("values.txt");
    writeFile(name, recording(1, 6, 1, 2 * ValueLineSource::READAHEAD));
    WarningRecorder shell;
    RefusesReads disk;
    BlockHarness h;
    auto* reader = h.add<ValueReader>();
    reader->setChannels(3);
    reader->setFileName(name);
    reader->setFileCalls(&disk);
    QList<QList<float>> rows;
    // Per cycle: the reads pass, or fail with EIO or ENOTCONN.
    for (const char cycle : QByteArray("--IOIO--O---")) {
        disk.refusing = cycle != '-';
        disk.reason = cycle == 'I' ? EIO : ENOTCONN;
        h.step();
        rows << row(reader, 3);
    }
    h.stop();
    const QList<float> none{0, 0, 0};
    EXPECT_EQ(
        rows,
        (QList<QList<float>>{
            {1, 1, 1}, {2, 1, 2}, none, none, none, none, {3, 1, 3}, {4, 1, 4}, none, {5, 1, 5}, {6, 1, 6}, none}));
    QCoreApplication::processEvents();
    const QStringList reasons{qt_error_string(EIO), qt_error_string(ENOTCONN), qt_error_string(ENOTCONN)};
    ASSERT_EQ(shell.warnings.size(), reasons.size()) << shell.warnings.join('\n').toStdString();
    for (qsizetype i = 0; i < reasons.size(); ++i) {
        EXPECT_TRUE(shell.warnings[i].contains(name)) << shell.warnings[i].toStdString();
        EXPECT_TRUE(shell.warnings[i].contains(reasons[i])) << shell.warnings[i].toStdString();
        EXPECT_FALSE(shell.warnings[i].contains("stay 0")) << shell.warnings[i].toStdString();
    }
}

// A writer that writes between each open of the file and the reader's look at it, where a
// descriptor reads a file only as it was at its open (fusefat 0.1): the look shows more than the
// new descriptor reaches, which gives its bytes and refuses the read past them. The file is not
// lost: every line comes once and in order in later cycles, and nothing is said. Short lines, a
// line to each write, and lines longer than a line may be, in parts, whose rest is skipped.
TEST(ValueFile, LinesWrittenBetweenAnOpenAndTheLookComeLaterWithoutAWord)
{
    const struct
    {
        qsizetype length; // of each line; 0 for short ones
        qsizetype part;   // written at a time
    } cases[] = {{0, 6}, {5 * ValueFileFormat::MAXLINE / 2, 300 * 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        QTemporaryDir dir;
        const QString name = dir.filePath("growing.txt");
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray before = recording(1, 2, 1, c.length), more = recording(3, 6, 1, c.length);
        ASSERT_EQ(out.write(before), before.size());
        qsizetype at = 0;
        ReadsAsAtTheOpen calls;
        calls.afterOpen = [&] {
            const QByteArray part = more.mid(at, c.part);
            at += out.write(part);
        };
        WarningRecorder shell;
        const TestClock time;
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setChannels(3);
        reader->setFileName(name);
        reader->setClocks(time.clocks());
        reader->setFileCalls(&calls);
        const QList<QList<float>> written = rowsOf(before + more);
        QList<QList<float>> rows;
        for (int cycle = 0; cycle < 200 && !rows.contains(written.last()); ++cycle) {
            h.step();
            rows << row(reader, 3);
        }
        h.stop();
        EXPECT_TRUE(writtenLinesInOrder(rows, written)) << ::testing::PrintToString(rows);
        for (const QList<float>& line : written)
            EXPECT_EQ(rows.count(line), 1) << ::testing::PrintToString(rows);
        QCoreApplication::processEvents();
        EXPECT_TRUE(shell.warnings.isEmpty()) << shell.warnings.join('\n').toStdString();
    }
}

// A disk with a place it cannot read, as a bad block: reads stop short there, and one that begins
// there fails. Unlike a descriptor that reaches no further than the file at its open, the file
// opened again stops at the same place: the lines before it come, and the user hears why the rest
// does not, once.
TEST(ValueFile, AFileWhoseReadsStopAtABadPlaceIsReported)
{
    class BadPlace : public FileCalls
    {
    public:
        qint64 pread(int fd, char* data, qint64 size, qint64 offset) const override
        {
            if (offset >= bad) {
                errno = EIO;
                return -1;
            }
            return FileCalls::pread(fd, data, qMin(size, bad - offset), offset);
        }
        qint64 bad = 0;
    } disk;
    QTemporaryDir dir;
    const QString name = dir.filePath("values.txt");
    const QByteArray lines = recording(1, 6, 1, 2 * ValueLineSource::READAHEAD);
    writeFile(name, lines);
    disk.bad = 3 * 2 * ValueLineSource::READAHEAD + 100;
    WarningRecorder shell;
    BlockHarness h;
    auto* reader = h.add<ValueReader>();
    reader->setChannels(3);
    reader->setFileName(name);
    reader->setFileCalls(&disk);
    QList<QList<float>> rows;
    for (int cycle = 0; cycle < 8; ++cycle) {
        h.step();
        rows << row(reader, 3);
    }
    h.stop();
    const QList<float> none{0, 0, 0};
    EXPECT_EQ(rows, (QList<QList<float>>{{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, none, none, none, none, none}));
    QCoreApplication::processEvents();
    ASSERT_EQ(shell.warnings.size(), 1) << shell.warnings.join('\n').toStdString();
    EXPECT_TRUE(shell.warnings[0].contains(qt_error_string(EIO))) << shell.warnings[0].toStdString();
}

// A file system that numbers its files as ext4 does: a file made takes the lowest number no other
// file there holds, so the number of a file removed and closed goes to the next one made. A file
// holds its number while it has its name or a descriptor of this process leads to it. Reads are
// refused where refusing says so.
class NumbersGivenAgain : public RefusesReads
{
public:
    explicit NumbersGivenAgain(const QString& name) : m_path(QFile::encodeName(name)) { refusing = false; }
    int stat(const QByteArray& path, struct stat* status) const override
    {
        return numbered(FileCalls::stat(path, status), status);
    }
    int fstat(int fd, struct stat* status) const override { return numbered(FileCalls::fstat(fd, status), status); }

private:
    int numbered(int result, struct stat* status) const
    {
        if (result != 0)
            return result;
        QList<ino_t> held;
        struct stat other = {};
        if (::stat(m_path.constData(), &other) == 0)
            held << other.st_ino;
        for (const QString& fd :
             QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (::fstat(fd.toInt(), &other) == 0 && other.st_dev == status->st_dev)
                held << other.st_ino;
        }
        for (auto number = m_numbers.begin(); number != m_numbers.end();)
            number = held.contains(number.key()) ? std::next(number) : m_numbers.erase(number);
        if (!m_numbers.contains(status->st_ino)) {
            ino_t free = 1;
            while (m_numbers.values().contains(free))
                ++free;
            m_numbers.insert(status->st_ino, free);
        }
        status->st_ino = m_numbers.value(status->st_ino);
        return 0;
    }

    QByteArray m_path;
    mutable QMap<ino_t, ino_t> m_numbers;
};

// A file read, then lost while its name is gone: its reads are refused, or give zeros, which no
// value file holds. A file made anew under the name, with the first lines of the old one and then
// others, takes the old one's number (ext4), and is read from its top: every line of it comes.
TEST(ValueFile, AFileMadeAnewAfterTheReaderLostItIsReadFromItsTop)
{
    const struct
    {
        const char* what;
        QByteArray first;
        QByteArray added; // to the first file once it is read, before its name goes
        bool refused;     // its reads, once its name is gone
    } cases[] = {
        {"its reads refused", recording(1, 300, 1), "", true},
        {"its reads giving zeros", recording(1, 100, 1), QByteArray(64, '\0') + recording(101, 120, 1), false},
    };
    const QByteArray anew = recording(1, 150, 1) + recording(151, 290, 2) + recording(291, 310, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString name = dir.filePath("values.txt");
        writeFile(name, c.first);
        NumbersGivenAgain disk(name);
        WarningRecorder shell;
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setChannels(3);
        reader->setFileName(name);
        reader->setFileCalls(&disk);
        QList<QList<float>> rows;
        for (int line = 0; line < c.first.count('\n'); ++line) {
            h.step();
            rows << row(reader, 3);
        }
        ASSERT_EQ(rows, rowsOf(c.first));
        QFile more(name);
        ASSERT_TRUE(more.open(QIODevice::Append));
        more.write(c.added);
        more.close();
        ASSERT_TRUE(QFile::remove(name));
        disk.refusing = c.refused;
        rows.clear();
        for (int cycle = 0; cycle < 4; ++cycle) {
            h.step();
            rows << row(reader, 3);
        }
        EXPECT_EQ(rows.count(QList<float>{0, 0, 0}), rows.size());
        disk.refusing = false;
        writeFile(name, anew);
        rows.clear();
        for (int line = 0; line <= anew.count('\n'); ++line) {
            h.step();
            rows << row(reader, 3);
        }
        h.stop();
        EXPECT_EQ(rows, rowsOf(anew + "0\t0\t0\n"));
        QCoreApplication::processEvents();
        EXPECT_EQ(shell.warnings.size(), 1) << shell.warnings.join('\n').toStdString();
    }
}

// A file system that no longer answers, as a stick's whose FUSE daemon ended when it was pulled:
// every call on it fails with ENOTCONN until it answers again.
class GoneFileSystem : public FileCalls
{
public:
    int stat(const QByteArray& path, struct stat* status) const override
    {
        return gone ? refuse() : FileCalls::stat(path, status);
    }
    int fstat(int fd, struct stat* status) const override { return gone ? refuse() : FileCalls::fstat(fd, status); }
    qint64 pread(int fd, char* data, qint64 size, qint64 offset) const override
    {
        return gone ? refuse() : FileCalls::pread(fd, data, size, offset);
    }
    bool gone = false;

private:
    static int refuse()
    {
        errno = ENOTCONN;
        return -1;
    }
};

// A stick pulled while a writer appends to the file the reader plays: the user hears once which
// file and why, the outputs stay 0, and the reader keeps looking at the name, so that the file of
// another stick mounted there is played from its top.
TEST(ValueFile, AFileSystemThatGoesIsReportedOnceAndItsNameWatched)
{
    const struct
    {
        const char* what;
        bool stick;     // a fusefat stick whose daemon is killed, else the calls that fail
        bool sameStick; // the stick itself mounted again, else another one
    } cases[] = {{"calls that answer ENOTCONN", false, false},
                 {"a fusefat stick whose daemon is killed", true, false},
                 {"a fusefat stick whose daemon is killed, mounted again", true, true}};
    const FatSticks sticks;
    QString skipped;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir otherStick;
        CasePlace place;
        if (!place.make(sticks, c.stick, &skipped))
            continue;
        const QString name = place.path("growing.txt");
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        ASSERT_EQ(out.write("1\t1\n2\t1\n"), 8);
        GoneFileSystem calls;
        WarningRecorder shell;
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setChannels(2);
        reader->setFileName(name);
        if (!c.stick)
            reader->setFileCalls(&calls);
        QList<QList<float>> rows;
        for (int i = 0; i < 2; ++i) {
            h.step();
            rows << row(reader, 2);
        }
        EXPECT_EQ(rows, (QList<QList<float>>{{1, 1}, {2, 1}}));

        if (place.stick)
            ASSERT_TRUE(place.stick->killDaemon()) << "the daemon of the stick";
        else
            calls.gone = true;
        // The kernel answers from what it keeps of the file for a while.
        rows.clear();
        EXPECT_TRUE(TestWait::waitFor([&] {
            h.step();
            rows << row(reader, 2);
            return !shell.warnings.isEmpty();
        })) << "no word of the file";
        h.step(3);
        rows << row(reader, 2);
        QCoreApplication::processEvents();
        EXPECT_EQ(rows.count(QList<float>{0, 0}), rows.size());
        EXPECT_EQ(shell.warnings.size(), 1) << shell.warnings.join('\n').toStdString();
        if (!shell.warnings.isEmpty()) {
            EXPECT_TRUE(shell.warnings[0].contains(name)) << shell.warnings[0].toStdString();
            EXPECT_TRUE(shell.warnings[0].contains(qt_error_string(ENOTCONN))) << shell.warnings[0].toStdString();
        }

        out.close();
        if (place.stick) {
            if (c.sameStick) {
                ASSERT_TRUE(place.stick->mountAgain(sticks.image(), {"fusefat", "-o", "rw+"}))
                    << FuseMount::error().toStdString();
                // Made anew: fusefat keeps the bytes of a file emptied in place behind its first write.
                ASSERT_TRUE(QFile::remove(name));
                writeFile(name, "9\t2\n");
            } else {
                writeFile(otherStick.filePath("growing.txt"), "9\t2\n");
                ASSERT_TRUE(place.stick->mountAgain(otherStick.path(), {"bindfs"})) << FuseMount::error().toStdString();
            }
        } else {
            writeFile(name, "9\t2\n");
            calls.gone = false;
        }
        rows.clear();
        for (int i = 0; i < 2; ++i) {
            h.step();
            rows << row(reader, 2);
        }
        h.stop();
        EXPECT_EQ(rows, (QList<QList<float>>{{9, 2}, {0, 0}}));
        QCoreApplication::processEvents();
        EXPECT_EQ(shell.warnings.size(), 1);
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
}

// A file changed between two cycles where neither its size nor its last bytes show it, as a person
// copying a recording over another or a program rewriting its file in place does it. Every row
// after the change is a whole line of the file as it is now: the file goes on where its first bytes
// and the bytes before the place the reader reads on are still the same, and is read from its top
// where they are not.
TEST(ValueFile, AFileChangedBehindWhatWasReadGivesOnlyItsOwnLines)
{
    const struct
    {
        const char* what;
        QByteArray before;
        int cycles; // read before the change
        QByteArray after;
        bool inPlace; // written over without being cut first
        int from;     // the line of the changed file the next cycle gives
    } cases[] = {
        {"copied over by a recording with the same first 39 lines", recording(1, 60, 1, 420), 1,
         recording(1, 39, 1, 420) + recording(5040, 5060, 2, 420), false, 2},
        {"lines over 64 bytes changed in place, read to the end", recording(1, 20, 1, 420), 20,
         recording(1, 20, 2, 420), true, 1},
        {"a new recording whose last bytes are the old one's, read to the end", recording(1001, 1060, 1), 60,
         recording(5001, 5050, 2) + recording(1051, 1070, 1), false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString name = dir.filePath("changed.txt");
        writeFile(name, c.before);
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setChannels(3);
        reader->setFileName(name);
        QList<QList<float>> rows;
        for (int i = 0; i < c.cycles; ++i) {
            h.step();
            rows << row(reader, 3);
        }
        EXPECT_EQ(rows, rowsOf(c.before).first(c.cycles));
        QFile file(name);
        ASSERT_TRUE(file.open(c.inPlace ? QIODevice::ReadWrite : QIODevice::WriteOnly));
        ASSERT_EQ(file.write(c.after), c.after.size());
        file.close();
        const QList<QList<float>> expected = rowsOf(c.after).mid(c.from - 1) << QList<float>{0, 0, 0};
        rows.clear();
        for (qsizetype i = 0; i < expected.size(); ++i) {
            h.step();
            rows << row(reader, 3);
        }
        EXPECT_EQ(rows, expected);
    }
}

// The file is looked at where a change matters: before each refill of the read-ahead and at the end
// of the data. A line the read-ahead holds costs no file-system call, however slow the calls are.
TEST(ValueFile, LinesFromTheReadAheadCostNoFileCalls)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("calls.txt");
    const QByteArray lines = recording(1, 2000, 1);
    writeFile(name, lines);
    CountedFileCalls calls;
    BlockHarness h;
    auto* reader = h.add<ValueReader>();
    reader->setChannels(3);
    reader->setFileName(name);
    reader->setFileCalls(&calls);
    QList<int> perCycle;
    for (int n = 1; n <= 2000; ++n) {
        const int before = calls.calls;
        h.step();
        perCycle << calls.calls - before;
        ASSERT_EQ(row(reader, 3), (QList<float>{float(n), 1, float(n)}));
    }
    EXPECT_LE(perCycle.size() - perCycle.count(0), lines.size() / ValueLineSource::READAHEAD + 2) << "refills";
    EXPECT_LE(*std::max_element(perCycle.begin(), perCycle.end()), 4) << "calls in a cycle that refills";
    // At the end of the data: the name, the open file and its first bytes; none of the data.
    for (int i = 0; i < 3; ++i) {
        const int before = calls.calls;
        const qint64 bytesBefore = calls.bytes;
        h.step();
        EXPECT_LE(calls.calls - before, 3);
        EXPECT_LE(calls.bytes - bytesBefore, FileRestart::FINGERPRINT);
    }
}

// What a value writer does to its file when its program starts again, while a reader plays it that
// lags behind the writer (two lines are written for each cycle), so that it holds lines read ahead
// when the file is cut. Each line is "n, recording, n", and the second recording's lines are a byte
// longer, so that reading on at the old offset would join two lines into a row that shows. Lines
// read ahead before the restart may still come, in their order; then the new recording comes
// whole from its first line on.
TEST(ValueFile, ARecordingStartedAgainWhileReadIsReadFromItsNewFirstLine)
{
    const int firstLines = 25, secondLines = 40, first = 1, second = 20;
    const struct
    {
        const char* what;
        bool replace; // a new file renamed over the old one, else the old one emptied
    } cases[] = {{"emptied", false}, {"replaced", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString name = dir.filePath("recording.txt");
        writeFile(name, "");
        // The writer's turns: two lines each, the restart in a turn of its own.
        Turns turns;
        std::atomic<bool> written = false;
        std::thread writer([&] {
            QFile out(name);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return;
            const auto record = [&](int recording, int lines) {
                for (int n = 1; n <= lines; ++n) {
                    if (n % 2 == 1 && !turns.await(Turns::Writer))
                        return false;
                    out.write(ValueFileFormat::formatLine({double(n), double(recording), double(n)}));
                    if (n % 2 == 0 || n == lines) {
                        written = recording == second && n == lines;
                        turns.pass();
                    }
                }
                return true;
            };
            if (!record(first, firstLines) || !turns.await(Turns::Writer))
                return;
            out.close();
            out.setFileName(c.replace ? name + ".new" : name);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return;
            if (c.replace)
                std::rename(QFile::encodeName(out.fileName()), QFile::encodeName(name));
            turns.pass(); // no line yet: the reader steps once on the emptied or new file
            record(second, secondLines);
        });
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setChannels(3);
        reader->setFileName(name);
        QList<QList<float>> rows;
        const QList<float> lastLine{float(secondLines), float(second), float(secondLines)};
        while (rows.size() < 4 * (firstLines + secondLines) && (rows.isEmpty() || rows.last() != lastLine)) {
            const bool takingTurns = !written;
            if (takingTurns && !turns.await(Turns::Reader))
                break;
            h.step();
            rows << row(reader, 3);
            if (takingTurns)
                turns.pass();
        }
        writer.join();
        h.stop();
        QMap<int, QList<int>> lines;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QList<float>& r = rows.at(i);
            if (r == QList<float>{0, 0, 0})
                continue;
            ASSERT_TRUE(r[0] == r[2] && (r[1] == first || r[1] == second))
                << "row " << i << " is no written line: " << r[0] << " " << r[1] << " " << r[2];
            EXPECT_TRUE(r[1] == second || lines[second].isEmpty()) << "row " << i << " (" << r[0] << ") after the new";
            lines[int(r[1])] << int(r[0]);
        }
        QList<int> whole(secondLines);
        std::iota(whole.begin(), whole.end(), 1);
        EXPECT_EQ(lines[second], whole) << "the new recording, from its first line on";
        ASSERT_FALSE(lines[first].isEmpty());
        EXPECT_EQ(lines[first], whole.first(lines[first].size())) << "the first recording in its order";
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

    // A reader keeps to the file it opened when the current directory changes during its run (a
    // project saved elsewhere), even to a folder with a file of that name: it is no replacement.
    QTemporaryDir other;
    writeFile(other.filePath("relative.txt"), "9\n");
    writeFile(dir.filePath("relative.txt"), "1\n2\n");
    QDir::setCurrent(dir.path());
    BlockHarness h;
    auto* reader = h.add<ValueReader>();
    reader->setFileName("relative.txt");
    const QList<float> first = h.trace(reader, 1);
    QDir::setCurrent(other.path());
    const QList<float> second = h.trace(reader, 1);
    QDir::setCurrent(before);
    EXPECT_EQ(first + second, (QList<float>{1, 2}));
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

// A FIFO in the recording's place, there at the start or renamed there by a rotation, is refused
// without being opened: an open, even one that does not wait, lets a writer waiting on the FIFO go
// on to a write that fails once the reader closes it again.
TEST(ValueFile, AFifoInTheRecordingsPlaceIsNeverOpened)
{
    for (const bool rotation : {false, true}) {
        SCOPED_TRACE(rotation ? "renamed there by a rotation" : "there at the start");
        QTemporaryDir dir;
        const QString name = dir.filePath("values.txt"), fifo = dir.filePath("fifo");
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const Descriptor opens(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        ASSERT_GE(::inotify_add_watch(opens.get(), QFile::encodeName(fifo).constData(), IN_OPEN), 0);
        const auto putInPlace = [&] {
            if (rotation) {
                ASSERT_EQ(std::rename(QFile::encodeName(name), QFile::encodeName(name + ".1")), 0);
            }
            ASSERT_EQ(std::rename(QFile::encodeName(fifo), QFile::encodeName(name)), 0);
        };
        if (rotation)
            writeFile(name, recording(1, 2, 1));
        else
            putInPlace();
        WarningRecorder shell;
        BlockHarness h;
        auto* reader = h.add<ValueReader>();
        reader->setChannels(3);
        reader->setFileName(name);
        QList<QList<float>> rows;
        for (int cycle = 0; cycle < 4; ++cycle) {
            if (rotation && cycle == 1)
                putInPlace();
            h.step();
            rows << row(reader, 3);
        }
        h.stop();
        const QList<float> none{0, 0, 0};
        const QList<QList<float>> expected = rotation ? QList<QList<float>>{{1, 1, 1}, {2, 1, 2}, none, none}
                                                      : QList<QList<float>>{none, none, none, none};
        EXPECT_EQ(rows, expected);
        char event[sizeof(inotify_event) + NAME_MAX + 1];
        EXPECT_LT(::read(opens.get(), event, sizeof event), 0) << "the FIFO was opened";
        QCoreApplication::processEvents();
        ASSERT_EQ(shell.warnings.size(), 1) << shell.warnings.join('\n').toStdString();
        EXPECT_TRUE(shell.warnings[0].contains(name)) << shell.warnings[0].toStdString();
    }
}

// A FIFO renamed into the recording's place between the look at the name and the open for reading,
// as a rotation may do at any moment: the open reads the file the look found, and the FIFO is not
// opened.
TEST(ValueFile, AFifoRenamedIntoPlaceAfterTheLookIsNotOpened)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    QTemporaryDir dir;
    const QString name = dir.filePath("values.txt"), fifo = dir.filePath("fifo");
    writeFile(name, recording(1, 2, 1));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Descriptor opens(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    ASSERT_GE(::inotify_add_watch(opens.get(), QFile::encodeName(fifo).constData(), IN_OPEN), 0);
    const QByteArray from = QFile::encodeName(fifo), to = QFile::encodeName(name);
    const QString read = asUser({::geteuid(), ::getegid()}, {}, RLIM_INFINITY, [&] {
        // The open for reading, whatever looked at the name before it.
        constexpr long READINGOPEN = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        if (!actAtCalls({{__NR_openat, 2, READINGOPEN}}, [from, to](int count, const seccomp_notif&) {
                if (count == 1)
                    std::rename(from.constData(), to.constData());
            }))
            return QByteArrayLiteral("no filter");
        QFile file(name);
        QString reason;
        return RegularFile::open(file, QIODevice::ReadOnly, &reason) ? file.readAll() : reason.toUtf8();
    });
    EXPECT_EQ(read.toStdString(), recording(1, 2, 1).toStdString());
    char event[sizeof(inotify_event) + NAME_MAX + 1];
    EXPECT_LT(::read(opens.get(), event, sizeof event), 0) << "the FIFO was opened";
    struct stat inPlace = {};
    EXPECT_TRUE(::stat(to.constData(), &inPlace) == 0 && S_ISFIFO(inPlace.st_mode)) << "no FIFO was put in place";
}

// A pupil puts a link to the teacher's notes where the teacher's program records, in a sticky class
// folder and in one without the sticky bit: the teacher's start neither empties nor fills the
// notes, and says which link it did not follow.
TEST(ValueFile, TheWriterFollowsNoLinkOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play another user";
    constexpr uid_t PUPIL = 65534;
    QTemporaryDir dir;
    const QString notes = dir.filePath("notes.txt");
    writeFile(notes, "private notes");
    for (const mode_t mode : {01777, 02775}) {
        SCOPED_TRACE(QString::number(mode, 8).toStdString());
        const QString folder = dir.filePath(QString::number(mode, 8)), name = folder + "/record.txt";
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0);
        ASSERT_TRUE(QFile::link(notes, name));
        ASSERT_EQ(::lchown(QFile::encodeName(name).constData(), PUPIL, PUPIL), 0);
        WarningRecorder shell;
        BlockHarness h;
        auto* writer = h.add<ValueWriter>();
        writer->setFileName(name);
        BlockHarness::setInput(writer, 0, 3);
        h.step(3);
        h.stop();
        QCoreApplication::processEvents();
        EXPECT_EQ(fileBytes(notes), "private notes");
        ASSERT_EQ(shell.warnings.size(), 1) << shell.warnings.join('\n').toStdString();
        EXPECT_TRUE(shell.warnings[0].contains(name + " is a symbolic link that belongs to another user"))
            << shell.warnings[0].toStdString();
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

// A recording over an old one, on a file system that answers the emptying of the file at the start
// but keeps the old bytes (fusefat 0.1), which show again behind the first write: the user
// hears so once, with the file, and the recording goes on. Where the file system drops them, nothing
// is said.
TEST(ValueFile, ARecordingOverOldBytesTheFileSystemKeptIsReported)
{
    // Whether fusefat keeps them depends on its version (0.3 drops them on a cut of the open file,
    // though not on an open that empties it), so the stick is asked the writer's way, not assumed.
    const auto keepsOldBytes = [](const QString& name) {
        writeFile(name, "old and longer");
        QFile file(name);
        const bool cut = file.open(QIODevice::ReadWrite) && file.resize(0) && file.write("new") == 3;
        file.close();
        const bool kept = fileBytes(name).size() > 3;
        QFile::remove(name);
        EXPECT_TRUE(cut) << "the stick refused the cut";
        return kept;
    };
    const QByteArray old = recording(1, 1499, 1);
    const struct
    {
        const char* what;
        bool keeps;
        bool stick;
    } cases[] = {
        {"a file system that drops the old bytes", false, false},
        {"one that gives them back behind the first write", true, false},
        {"a fusefat stick", true, true},
    };
    const FatSticks sticks;
    QString skipped;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CasePlace place;
        if (!place.make(sticks, c.stick, &skipped))
            continue;
        const QString name = place.path("recording.txt");
        const bool keeps = place.stick ? keepsOldBytes(name) : c.keeps;
        writeFile(name, old);
        WarningRecorder shell;
        BlockHarness h;
        auto* writer = h.add<ValueWriter>();
        writer->setFileName(name);
        h.start();
        if (c.keeps && !c.stick) {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_EQ(file.write(old), old.size());
        }
        QByteArray lines;
        for (int n = 1; n <= 62; ++n) {
            BlockHarness::setInput(writer, 0, float(n));
            h.step();
            lines += QByteArray::number(n) + '\n';
        }
        h.stop();
        QCoreApplication::processEvents();
        const QByteArray left = fileBytes(name);
        EXPECT_TRUE(left.startsWith(lines)) << left.left(40).toStdString();
        EXPECT_EQ(shell.warnings.size(), keeps ? 1 : 0) << shell.warnings.join('\n').toStdString();
        if (keeps && !shell.warnings.isEmpty()) {
            EXPECT_TRUE(shell.warnings[0].contains(name)) << shell.warnings[0].toStdString();
        }
        if (!keeps) {
            EXPECT_EQ(left, lines);
        }
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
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
