// How a function-block program's load, closing and memory grow from 2,000 to 10,000 blocks.
// Programs are chains of adding blocks with as many nets as blocks, built once and saved to
// tesview-scale-<blocks>.tsn in the temporary folder ($TMPDIR, else /tmp).
//
// - Load: parsing the file and rebuilding the program, timed against `xmllint --noout` on the same
//   file as a whole process, alternately in the same iterations ("xmllint_ms", "x_xmllint").
// - Close: destroying a loaded program, once straight after loading and once after the event loop
//   has polished its canvas items (as in the application).
// - PeakRss: the peak resident memory of a process that loads the program, beyond that of one that
//   loads the empty program ("kb_per_block"); "kept_kb_per_block" is what stays resident once the
//   parse tree is freed and returned to the system.

#include "blocks/basicmath2.h"
#include "core/atomicfile.h"
#include "sheet/projectfile.h"
#include "support/blockharness.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

QString fileFor(int blocks)
{
    return QDir::temp().filePath(QStringLiteral("tesview-scale-%1.tsn").arg(blocks));
}

// Block i feeds input 0 of block i + 1; block 0 also feeds input 1 of block 2: as many nets as blocks.
QString programFile(int blocks)
{
    const QString name = fileFor(blocks);
    static QList<int> written;
    if (written.contains(blocks))
        return name;
    BlockHarness h;
    const int columns = 100;
    h.state().resizeCanvas(QSize(60 * columns + 60, 48 * (blocks / columns + 2)));
    std::vector<Node*> chain;
    for (int i = 0; i < blocks; ++i)
        chain.push_back(h.addAt<BasicMath2>(0, QPoint(30 + 60 * (i % columns), 30 + 48 * (i / columns))));
    for (int i = 0; i + 1 < blocks; ++i)
        h.wire(chain[std::size_t(i)], chain[std::size_t(i) + 1], 0);
    if (blocks > 2)
        h.wire(chain[0], chain[2], 1);
    writeFileAtomically(name, h.state().toXml());
    written.append(blocks);
    return name;
}

std::unique_ptr<State> load(const QString& name)
{
    ProjectFile file{name};
    auto loaded = std::make_unique<State>(1);
    if (!file.isValid() || !loaded->load(file.root()))
        return nullptr;
    return loaded;
}

double xmllintSeconds(const QString& name)
{
    QElapsedTimer timer;
    timer.start();
    QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), name});
    return double(timer.nsecsElapsed()) * 1e-9;
}

void BM_Load(benchmark::State& state)
{
    const QString name = programFile(int(state.range(0)));
    double xmllint = 0, ours = 0;
    for (auto _ : state) {
        xmllint += xmllintSeconds(name);
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<State> program = load(name);
        const double seconds = double(timer.nsecsElapsed()) * 1e-9;
        ours += seconds;
        state.SetIterationTime(seconds);
        if (!program) {
            state.SkipWithError("the program did not load");
            break;
        }
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["xmllint_ms"] = 1000 * xmllint / n;
    state.counters["x_xmllint"] = ours / xmllint;
}
BENCHMARK(BM_Load)->Arg(2000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Argument 1: the event loop runs between loading and closing.
void BM_Close(benchmark::State& state)
{
    const QString name = programFile(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<State> program = load(name);
        if (!program) {
            state.SkipWithError("the program did not load");
            break;
        }
        if (state.range(1))
            QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        program.reset();
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
    }
    state.SetLabel(state.range(1) ? "after the event loop" : "straight after loading");
}
BENCHMARK(BM_Close)->Args({10000, 0})->Args({10000, 1})->UseManualTime()->Unit(benchmark::kMillisecond);

struct Rss
{
    double peak = -1, kept = -1;
};

// The peak and the final resident kilobytes of this program run with --peak-rss <file>.
Rss residentKb(const QString& name)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak-rss"), name});
    if (!child.waitForFinished(120000))
        return {};
    const QList<QByteArray> numbers = child.readAllStandardOutput().simplified().split(' ');
    if (numbers.size() != 2)
        return {};
    return {numbers[0].toDouble(), numbers[1].toDouble()};
}

void BM_PeakRss(benchmark::State& state)
{
    const int blocks = int(state.range(0));
    const QString empty = programFile(0);
    const QString name = programFile(blocks);
    Rss base, full;
    for (auto _ : state) {
        base = residentKb(empty);
        full = residentKb(name);
    }
    if (base.peak < 0 || full.peak < 0)
        state.SkipWithError("the measuring process failed");
    state.counters["empty_mb"] = base.peak / 1024;
    state.counters["program_mb"] = full.peak / 1024;
    state.counters["kb_per_block"] = (full.peak - base.peak) / blocks;
    state.counters["kept_kb_per_block"] = (full.kept - base.kept) / blocks;
}
BENCHMARK(BM_PeakRss)->Arg(2000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The child of BM_PeakRss: loads the program, runs the event loop once, prints the peak (VmHWM)
// and, with freed memory returned to the system, the resident (VmRSS) kilobytes.
int printPeakRss(const QString& name)
{
    registerBlockTypes();
    std::unique_ptr<State> program = load(name);
    if (!program)
        return 1;
    QCoreApplication::processEvents();
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 1;
    malloc_trim(0);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:") || line.startsWith("VmRSS:"))
            std::printf("%s ", line.mid(6).trimmed().split(' ').first().constData());
    }
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The flags are read before the application takes the locale from the environment, where a
    // decimal comma would refuse "0.01".
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--peak-rss") == 0)
        return printPeakRss(QString::fromLocal8Bit(argv[2]));
    registerBlockTypes();
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
