// Loading project files at the loader's limits: every file within them must load in bounded time
// and memory (within 5 s and 1.5 GB on the development machine). Reported per file: the load's
// time, the file's size and the process's peak resident memory. The peak is the process's own, so
// run one file per process for a clean figure:
//   build/bench/bench_loadlimits --benchmark_filter=BlocksNetsAndElements
//   build/bench/bench_loadlimits --benchmark_filter=LongNames
// The files are left in the temporary folder ($TMPDIR, else /tmp) as tesview-bench-<name>.tsn, so that TesView itself can be timed on them.
#include "blocktypetable.h"
#include "generatedprogram.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

QByteArray program(int blocks, int nets, int nameLength, int elementBudget)
{
    return GeneratedProgram{blocks, nets, nameLength, elementBudget}.text();
}

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void load(benchmark::State& state, const char* name, const QByteArray& bytes)
{
    QFile out(QDir::temp().filePath(QStringLiteral("tesview-bench-%1.tsn").arg(QLatin1String(name))));
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
    out.close();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        ProjectFile file = ProjectFile::fromBytes(bytes);
        State loaded(1);
        if (!file.isValid() || !loaded.load(file.root())) {
            state.SkipWithError(("the program did not load: " + file.error()).toStdString().c_str());
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.counters["blocks"] = double(loaded.nodeList().size());
        state.counters["nets"] = double(loaded.nets().size());
    }
    state.counters["file_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = peakMb();
}

void BlocksNetsAndElements(benchmark::State& state)
{
    load(state, "limits", program(ProjectFile::MAXBLOCKS, ProjectFile::MAXNETS, 1, ProjectFile::MAXELEMENTS));
}
BENCHMARK(BlocksNetsAndElements)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void LongNames(benchmark::State& state)
{
    load(state, "names", program(ProjectFile::MAXBLOCKS, ProjectFile::MAXBLOCKS / 2, ProjectFile::MAXNAME, 0));
}
BENCHMARK(LongNames)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The load's time per block stays flat as the program grows: nothing in it grows faster than
// linearly.
void Scaling(benchmark::State& state)
{
    const int blocks = int(state.range(0));
    load(state, "scaling", program(blocks, blocks / 2, 1, 0));
    state.SetComplexityN(blocks);
}
BENCHMARK(Scaling)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)->Arg(5000)->Arg(10000)->Arg(20000);

// How fast hostile shapes are refused, against a well-formed document of 16 MiB read whole (the
// tests only hold them to the cost of that read): each within milliseconds on the development machine.
void Refusal(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        ProjectFile file = ProjectFile::fromBytes(bytes);
        benchmark::DoNotOptimize(file.isValid());
    }
    state.counters["file_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
}

QByteArray repeated(const QByteArray& piece, qsizetype bytes)
{
    return piece.repeated(bytes / piece.size());
}

const QByteArray HEAD = "<model type=\"state\">";

QByteArray manyAttributes()
{
    QByteArray bytes = "<model type=\"state\"";
    for (int i = 0; i < 200000; ++i)
        bytes += " a" + QByteArray::number(i) + "=\"\"";
    return bytes + "/>";
}

BENCHMARK_CAPTURE(Refusal, WellFormedBaseline,
                  HEAD + repeated("<i>" + QByteArray(1017, 'x') + "</i>", 16 << 20) + "</model>")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refusal, ManyAttributes, manyAttributes())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refusal, NamespacesInEveryLevel, HEAD + repeated("<e xmlns:a=\"u\">", 1 << 20))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refusal, AFaultInEveryBytePair, HEAD + repeated("& ", 8 << 20) + "</model>")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The flags are read before the application takes the locale from the environment, where a
    // decimal comma would refuse "0.01".
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    registerBlockTypes();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
