// The value reader's cost of a cycle on a file: a line from the read-ahead (with the refills among
// them), a cycle that refills, a cycle at the end of the data, and one that skips through a file
// without line ends. "calls" counts the file-system calls of a cycle.

#include "blocks/valuelinesource.h"
#include "support/countedfilecalls.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
        file.close();
        if (size > 0)
            QFile::resize(file.fileName(), size);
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

// A terabyte without a line end (sparse, so it takes no room): each cycle skips its bounded part.
void BM_NoLineEnds(benchmark::State& state)
{
    const BenchFile file(QByteArray(), qint64(1) << 40);
    cycles(state, file, [](ValueLineSource& source, const BenchFile& f, benchmark::State&) {
        benchmark::DoNotOptimize(nextLine(source, f));
    });
}
BENCHMARK(BM_NoLineEnds);

} // namespace

BENCHMARK_MAIN();
