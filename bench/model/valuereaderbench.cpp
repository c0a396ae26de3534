// The value reader's cost of a cycle on a file: a line from the read-ahead (with the refills among
// them), a cycle that refills, a cycle at the end of the data, and one that skips through a file
// without line ends. "calls" counts the file-system calls of a cycle. Ten readers at the end of
// their data on a FUSE mount, as on a stick or a share, give the cycles a second they leave room
// for and the share of a processor their FUSE daemon takes.

#include "blocks/valuelinesource.h"
#include "core/descriptor.h"
#include "support/countedfilecalls.h"
#include "support/fusemount.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A file of the given contents, or of size bytes without a line end when contents is empty, open
// for reading while the benchmark runs.
class BenchFile
{
public:
    BenchFile(const QByteArray& contents, qint64 size = 0) : m_path(QFile::encodeName(m_dir.filePath("values.txt")))
    {
        QFile file(m_dir.filePath("values.txt"));
        // Digits, not the zeros of a file made longer: the reader takes zeros, which no value file
        // holds, for a descriptor that does not reach the file, and opens it again.
        if (file.open(QIODevice::WriteOnly))
            file.write(size > 0 ? QByteArray(size, '0') : contents);
        file.close();
        m_fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
    }
    ~BenchFile() { ::close(m_fd); }
    int fd() const { return m_fd; }
    const QByteArray& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    int m_fd = -1;
};

QByteArray lines(int count, int length)
{
    QByteArray all;
    for (int n = 0; n < count; ++n) {
        QByteArray line = QByteArray::number(n) + "\t1\t" + QByteArray::number(n);
        if (line.size() < length - 1)
            line += '\t' + QByteArray(length - line.size() - 2, '0');
        all += line + '\n';
    }
    return all;
}

// Runs one cycle per iteration; the source starts again from the top, outside the timing, when
// the file is used up.
template <typename Cycle>
void cycles(benchmark::State& state, const BenchFile& file, Cycle&& cycle)
{
    CountedFileCalls calls;
    ValueLineSource source({}, &calls);
    for (auto _ : state)
        cycle(source, file, state);
    state.counters["calls"] = benchmark::Counter(double(calls.calls), benchmark::Counter::kAvgIterations);
}

QByteArray nextLine(ValueLineSource& source, const BenchFile& file)
{
    ValueLineSource::Outcome outcome;
    return source.next(file.fd(), file.path(), &outcome);
}

void restartAtEnd(ValueLineSource& source, const BenchFile& file, benchmark::State& state)
{
    if (!nextLine(source, file).isEmpty())
        return;
    state.PauseTiming();
    source.clear();
    state.ResumeTiming();
}

// Lines as a value writer makes them: most cycles take theirs from the read-ahead.
void BM_LinesFromTheReadAhead(benchmark::State& state)
{
    const BenchFile file(lines(100000, 20));
    cycles(state, file, restartAtEnd);
}
BENCHMARK(BM_LinesFromTheReadAhead);

// Lines as long as the read-ahead: every cycle looks at the file and refills.
void BM_Refill(benchmark::State& state)
{
    const BenchFile file(lines(2000, int(ValueLineSource::READAHEAD)));
    cycles(state, file, restartAtEnd);
}
BENCHMARK(BM_Refill);

// The whole file read: each cycle looks at the file and finds nothing new.
void BM_EndOfTheData(benchmark::State& state)
{
    const BenchFile file(lines(10, 20));
    cycles(state, file, [](ValueLineSource& source, const BenchFile& f, benchmark::State&) {
        benchmark::DoNotOptimize(nextLine(source, f));
    });
}
BENCHMARK(BM_EndOfTheData);

// 64 MiB without a line end: each cycle skips its bounded part, and the file is read again from
// its top, outside the timing, once the skips have passed its end.
void BM_NoLineEnds(benchmark::State& state)
{
    constexpr qint64 size = qint64(64) << 20;
    const BenchFile file(QByteArray(), size);
    qint64 skipped = 0;
    cycles(state, file, [&skipped](ValueLineSource& source, const BenchFile& f, benchmark::State& s) {
        benchmark::DoNotOptimize(nextLine(source, f));
        skipped += ValueLineSource::SKIPPERCYCLE;
        if (skipped < size)
            return;
        s.PauseTiming();
        source.clear();
        skipped = 0;
        s.ResumeTiming();
    });
}
BENCHMARK(BM_NoLineEnds);

// The processor time a process has taken, from /proc (its user and system clock ticks); 0 where
// it cannot be read.
double processorSeconds(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the command name, which is in brackets and may hold blanks.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

// Ten readers, each at the end of a file of its own on a FUSE mount: a fusefat stick (0) or a bindfs
// share with its default caches (1). Where the mount cannot be made, the files are in a temporary
// folder, and the label says why.
void BM_TenReadersAtTheEndOfTheDataOnAMount(benchmark::State& state)
{
    constexpr int readers = 10;
    const FatSticks sticks;
    QTemporaryDir folder;
    QString why;
    std::unique_ptr<FuseMount> mount;
    if (state.range(0) == 0) {
        mount = sticks.mount(&why);
    } else {
        mount = std::make_unique<FuseMount>(folder.path(), QStringList{"bindfs"});
        if (!mount->mounted()) {
            why = FuseMount::error();
            mount.reset();
        }
    }
    state.SetLabel(mount ? std::string(state.range(0) == 0 ? "fusefat stick" : "bindfs share")
                         : ("no mount (" + why + "): a temporary folder").toStdString());
    std::array<QByteArray, readers> paths;
    std::array<Descriptor, readers> fds;
    CountedFileCalls calls;
    std::vector<ValueLineSource> sources(readers, ValueLineSource({}, &calls));
    for (int r = 0; r < readers; ++r) {
        const QString name = QStringLiteral("values%1.txt").arg(r);
        const QString path = mount ? mount->path(name) : folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(lines(10, 20)) <= 0) {
            state.SkipWithError("the files could not be written");
            return;
        }
        file.close();
        paths[r] = QFile::encodeName(path);
        Descriptor fd(::open(paths[r].constData(), O_RDONLY | O_CLOEXEC));
        fds[r].swap(fd);
        ValueLineSource::Outcome outcome;
        while (!sources[r].next(fds[r].get(), paths[r], &outcome).isEmpty())
            ;
    }
    calls.calls = 0;
    const pid_t daemon = mount ? mount->daemonPid() : 0;
    const double daemonBefore = processorSeconds(daemon);
    timespec start = {};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (auto _ : state) {
        for (int r = 0; r < readers; ++r) {
            ValueLineSource::Outcome outcome;
            benchmark::DoNotOptimize(sources[r].next(fds[r].get(), paths[r], &outcome));
        }
    }
    timespec end = {};
    ::clock_gettime(CLOCK_MONOTONIC, &end);
    const double seconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
    state.counters["cycles/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["calls"] = benchmark::Counter(double(calls.calls), benchmark::Counter::kAvgIterations);
    state.counters["daemon CPU"] = seconds > 0 ? (processorSeconds(daemon) - daemonBefore) / seconds : 0;
}
BENCHMARK(BM_TenReadersAtTheEndOfTheDataOnAMount)->ArgName("mount")->Arg(0)->Arg(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
