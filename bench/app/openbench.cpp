// Opening a program in the main window with the views a person sees: the sheet editor, the
// constants table and the dialog area of its tab, laid out and painted. Timed from the call of
// MainWindow::load until the window has handled every event the load left (layout, first show,
// paint); closing the tab again is reported beside it.
//
// Programs of 1,000, 5,000 and 20,000 blocks, half of them constants (Constants) or half of them
// blocks of another kind with the same slots (Abs), each first block feeding a sum: the time per
// block stays flat as the program grows and constants cost about what other blocks cost. Limits
// opens the file at all the loader's limits (the one bench_loadlimits writes), whose time the
// README gives. Run by hand, one case per process for the cleanest figure:
//   build/bench/bench_open --benchmark_filter=Limits
#include "editorsetup.h"
#include "mainwindow.h"

#include "blocktypetable.h"
#include "generatedprogram.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

MainWindow* theWindow = nullptr;

MainWindow& window()
{
    return *theWindow;
}

// The main window at its default size, after a first program opened and closed: that one pays for
// what the toolkit sets up once (icons, fonts).
std::unique_ptr<MainWindow> createWindow()
{
    registerBlockTypes();
    installEditor();
    auto created = std::make_unique<MainWindow>(false, 0, 0);
    created->resize(800, 600); // the size when no settings file names one
    created->show();
    QApplication::processEvents();
    const QString warmUp = QDir::temp().filePath(QStringLiteral("tesview-bench-open-warmup.tsn"));
    QFile file(warmUp);
    if (file.open(QIODevice::WriteOnly))
        file.write(GeneratedProgram{20, 10}.text());
    file.close();
    if (created->load(warmUp) >= 0)
        created->removeState(static_cast<State*>(created->currentSheet()));
    QApplication::processEvents();
    return created;
}

void settle()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

void open(benchmark::State& state, const QString& fileName, const QByteArray& bytes)
{
    QFile out(fileName);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
    out.close();
    MainWindow& w = window();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QString reason;
        if (w.load(fileName, &reason) < 0) {
            state.SkipWithError(("the program did not open: " + reason).toStdString().c_str());
            break;
        }
        settle();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        auto* program = static_cast<State*>(w.currentSheet());
        const auto blocks = double(program->nodeList().size());
        state.counters["blocks"] = blocks;
        state.counters["us_per_block"] = seconds * 1e6 / blocks;
        clock.restart();
        w.removeState(program);
        settle();
        state.counters["close_ms"] = double(clock.nsecsElapsed()) / 1e6;
    }
}

void openGenerated(benchmark::State& state, int firstType)
{
    const int blocks = int(state.range(0));
    const GeneratedProgram program{blocks, blocks / 2, 1, 0, firstType};
    open(state, QDir::temp().filePath(QStringLiteral("tesview-bench-open-%1-%2.tsn").arg(firstType).arg(blocks)), program.text());
}

void Constants(benchmark::State& state)
{
    openGenerated(state, GeneratedProgram::CONSTANT);
}
BENCHMARK(Constants)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000)->Arg(20000);

void Abs(benchmark::State& state)
{
    openGenerated(state, GeneratedProgram::ABS);
}
BENCHMARK(Abs)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000)->Arg(20000);

void Limits(benchmark::State& state)
{
    const GeneratedProgram program{ProjectFile::MAXBLOCKS, ProjectFile::MAXNETS, 1, ProjectFile::MAXELEMENTS};
    open(state, QDir::temp().filePath(QStringLiteral("tesview-bench-limits.tsn")), program.text());
}
BENCHMARK(Limits)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The flags are read before the application takes the locale from the environment, where a
    // decimal comma would refuse "0.01".
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    const std::unique_ptr<MainWindow> window = createWindow();
    theWindow = window.get();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
