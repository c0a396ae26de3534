// How punctually the program thread keeps its period with ten programs of 200 blocks running at
// once. A clock block first in the first program records when each cycle starts; the lateness of a
// cycle is the time between two starts beyond the period. Reported in microseconds: the median,
// the 99th percentile and the largest lateness over the measured cycles.

#include "blocks/basicmath2.h"
#include "core/tesview.h"
#include "nodes/statenode.h"
#include "support/blockharness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int PROGRAMS = 10;
constexpr int BLOCKS = 200;
constexpr int CYCLES = 300;

// Notes the time of each of its steps; the cycle that runs it has just begun.
class CycleClock : public StateNode
{
public:
    CycleClock(State* program, std::vector<std::chrono::steady_clock::time_point>* starts)
        : StateNode(program, program->canvas(), 0, clockType()), m_starts(starts)
    {}

protected:
    int customStep() override
    {
        if (m_starts->size() < m_starts->capacity())
            m_starts->push_back(std::chrono::steady_clock::now());
        return 0;
    }

private:
    static NodeDescriptor clockType()
    {
        NodeDescriptor d(60000, 0, QString());
        d.addParentType(NodeType_t::STATENODE);
        d.addParentType(NodeType_t::FUNCTIONBLOCK);
        d.addSubType(QStringLiteral("clock"), QString());
        return d;
    }

    std::vector<std::chrono::steady_clock::time_point>* m_starts;
};

// A chain of adding blocks, each feeding the next.
std::unique_ptr<State> chainProgram(unsigned id)
{
    auto program = std::make_unique<State>(id);
    Node* previous = nullptr;
    for (int i = 0; i < BLOCKS; ++i) {
        NodeDescriptor wanted(BasicMath2::descriptor().getMainType(), 0, QString());
        wanted.addParentType(NodeType_t::STATENODE);
        Node* block = program->createNode(wanted);
        block->move(QPoint(100 + 60 * (i % 12), 40 + 48 * (i / 12)));
        block->show();
        program->addNode(block);
        if (previous) {
            auto* net = new Net(program->canvas(), program.get());
            net->setOuterPoint(previous->getSlot(SlotPosition_t::RIGHT, 0));
            net->setOuterPoint(block->getSlot(SlotPosition_t::LEFT, 0));
            if (!program->addNet(net))
                delete net;
        }
        previous = block;
    }
    program->resizeCanvas(QSize(900, 900));
    return program;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

void BM_CycleLateness(benchmark::State& state)
{
    std::vector<std::chrono::steady_clock::time_point> starts;
    starts.reserve(CYCLES + 1);
    std::vector<std::unique_ptr<State>> programs;
    for (int i = 0; i < PROGRAMS; ++i)
        programs.push_back(chainProgram(unsigned(i)));
    auto* clock = new CycleClock(programs.front().get(), &starts);
    clock->move(QPoint(30, 30));
    clock->show();
    if (!programs.front()->addNode(clock)) {
        delete clock;
        state.SkipWithError("the clock block was refused");
        return;
    }

    State::initStateProcessor();
    for (auto _ : state) {
        for (auto& program : programs)
            program->start(nullptr);
        QElapsedTimer timer;
        timer.start();
        while (starts.size() < starts.capacity() && timer.elapsed() < 20000) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        for (auto& program : programs)
            program->stop();
    }
    State::kill();

    std::vector<double> lateness;
    const double period = double(TesView::MINMUMSTEPTIME) * 1000;
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const auto between = std::chrono::duration<double, std::micro>(starts[i] - starts[i - 1]).count();
        lateness.push_back(between - period);
    }
    state.counters["cycles"] = double(lateness.size());
    state.counters["p50_us"] = percentile(lateness, 0.5);
    state.counters["p99_us"] = percentile(lateness, 0.99);
    state.counters["max_us"] = percentile(lateness, 1.0);
}
BENCHMARK(BM_CycleLateness)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The flags are read before the application takes the locale from the environment, where a
    // decimal comma would refuse "0.01".
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    registerBlockTypes();
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
