#include "core/crossthreadpost.h"
#include "core/customevents.h"
#include "core/robotexchange.h"
#include "core/tesview.h"
#include "engine/stateprocessor.h"
#include "support/statefixture.h"
#include "support/waitfor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <thread>

namespace {

// Records the custom events posted to it, in arrival order, with the sheet id where there is one.
class EventRecorder : public QObject
{
public:
    QList<int> types;
    QList<unsigned> stoppedIds;

protected:
    void customEvent(QEvent* e) override
    {
        types << int(e->type());
        if (auto* stop = dynamic_cast<StateBaseStopEvent*>(e))
            stoppedIds << stop->id();
    }
};

class FakeRobot : public RobotExchange
{
public:
    explicit FakeRobot(QObject* receiver) : m_receiver(receiver) {}
    void update() override { ++updates; }
    void awaitNewImage() override { ++waits; }
    QObject* eventReceiver() override { return m_receiver; }
    std::atomic<int> updates{0};
    std::atomic<int> waits{0};

private:
    QObject* m_receiver;
};

} // namespace

using TestWait::waitFor;

class ThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TesView::mainWindow = &recorder;
        RobotExchange::install(&robot);
        State::initStateProcessor();
    }
    void TearDown() override
    {
        State::kill();
        RobotExchange::install(nullptr);
        TesView::mainWindow = nullptr;
    }
    // Runs the event loop until both threads have finished n more cycles: the program thread
    // exchanges with the robot after each cycle, the image thread waits for a picture before each.
    bool cyclesPass(int n)
    {
        const int programCycles = robot.updates;
        const int imageCycles = robot.waits;
        return waitFor([&] { return robot.updates >= programCycles + n && robot.waits >= imageCycles + n + 1; });
    }

    EventRecorder recorder;
    FakeRobot robot{&recorder};
};

TEST_F(ThreadTest, EventsOnStartAndStop)
{
    StateFixture f;
    ProbeBlock* p = f.add("p", {60, 60});
    f.state->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return p->steps >= 5; }));
    f.state->stop();
    ASSERT_TRUE(waitFor([&] { return recorder.types.contains(TesViewEvent::StateProcessorStop); }));
    const QList<int>& t = recorder.types;
    EXPECT_EQ(t.first(), int(TesViewEvent::StateProcessorStart));
    EXPECT_EQ(t.last(), int(TesViewEvent::StateProcessorStop));
    EXPECT_EQ(t.count(TesViewEvent::StateProcessorStart), 1);
    const int stepEvents = int(t.count(TesViewEvent::Step));
    EXPECT_NEAR(stepEvents, (p->steps + 1) / 2, 1); // cycles 1, 3, 5, ...
    EXPECT_EQ(recorder.stoppedIds, QList<unsigned>({0}));
    EXPECT_LT(t.indexOf(TesViewEvent::StateBaseStop), t.indexOf(TesViewEvent::StateProcessorStop));
    EXPECT_GE(robot.updates.load(), p->steps.load()); // once on waking and after every cycle
}

TEST_F(ThreadTest, ProgramsStepInStartOrderAndAnExitStopsOnlyItsProgram)
{
    StateFixture f1, f2, f3;
    ProbeBlock* a = f1.add("a", {60, 60});
    ProbeBlock* b = f2.add("b", {60, 60});
    ProbeBlock* c = f3.add("c", {60, 60});
    b->exitCode = 2;
    f1.state->start(nullptr);
    f2.state->start(nullptr);
    f3.state->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return c->steps >= 3; }));
    EXPECT_FALSE(f2.state->running());
    EXPECT_EQ(b->steps.load(), 1);
    EXPECT_EQ(f2.state->getExitCode(), 2);
    const QStringList trace = ProbeBlock::takeTrace();
    // The first cycle stepped a, b and c in start order, c after b's exit.
    EXPECT_LT(trace.indexOf("a.step"), trace.indexOf("b.step"));
    EXPECT_LT(trace.indexOf("b.step"), trace.indexOf("c.step"));
    // Both step in every cycle, a first; the thread may be between the two while we look.
    const int cSteps = c->steps.load();
    const int aSteps = a->steps.load();
    EXPECT_GE(aSteps - cSteps, 0);
    EXPECT_LE(aSteps - cSteps, 1);
    f1.state->stop();
    f3.state->stop();
}

// The step lasts until stop() has reached it, which shows when stop() stops the step's block. A
// stop() that returned too early would be followed by nothing but its return, so from there the step
// looks for a short span whether stop() returns under it.
TEST_F(ThreadTest, StoppingTheProgramBeingSteppedWaitsForItsStep)
{
    StateFixture f1, f2;
    ProbeBlock* slow = f1.add("slow", {60, 60});
    ProbeBlock* next = f2.add("next", {60, 60});
    std::atomic<bool> inStep{false};
    std::atomic<bool> stopReached{false};
    std::atomic<bool> stopReturned{false};
    std::atomic<bool> returnedDuringStep{false};
    std::atomic<bool> stepDone{false};
    slow->onStep = [&] {
        inStep = true;
        stopReached = TestWait::waitStill([&] { return !slow->isRunning(); });
        returnedDuringStep = !TestWait::holdsStill([&] { return !stopReturned; }, std::chrono::milliseconds(50));
        stepDone = true;
    };
    f1.state->start(nullptr);
    f2.state->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return inStep.load(); }));
    const int nextBefore = next->steps;
    f1.state->stop();
    stopReturned = true;
    EXPECT_TRUE(stepDone.load()) << "stop returned before the step";
    ASSERT_TRUE(waitFor([&] { return stepDone.load(); }));
    EXPECT_TRUE(stopReached.load()) << "stop left the step's blocks running";
    EXPECT_FALSE(returnedDuringStep.load());
    EXPECT_FALSE(f1.state->running());
    ASSERT_TRUE(waitFor([&] { return next->steps > nextBefore; }));
    f2.state->stop();
}

TEST_F(ThreadTest, RemovingAProgramBeforeTheWalkSkipsAndRepeatsNothing)
{
    StateFixture f1, f2, f3;
    ProbeBlock* a = f1.add("a", {60, 60});
    ProbeBlock* b = f2.add("b", {60, 60});
    ProbeBlock* c = f3.add("c", {60, 60});
    std::atomic<int> cycle{0};
    std::atomic<bool> removed{false};
    std::atomic<int> aAtRemoval{0};
    // While b steps, a (before the walk's position) is stopped from another thread.
    b->onStep = [&] {
        if (++cycle == 3) {
            std::thread stopper([&] { f1.state->stop(); });
            stopper.join();
            aAtRemoval = a->steps.load();
            removed = true;
        }
    };
    f1.state->start(nullptr);
    f2.state->start(nullptr);
    f3.state->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return removed && c->steps >= 6; }));
    f3.state->stop();
    f2.state->stop();
    // c follows b in every cycle: neither skipped nor stepped twice. b may have stepped once more
    // in the cycle during which c was stopped.
    const int lag = b->steps.load() - c->steps.load();
    EXPECT_GE(lag, 0);
    EXPECT_LE(lag, 1);
    EXPECT_EQ(a->steps.load(), aAtRemoval.load()); // a removed program is never stepped again
}

TEST_F(ThreadTest, CyclesLastAtLeastTheMinimumTime)
{
    StateFixture f;
    ProbeBlock* p = f.add("p", {60, 60});
    // A step that takes a quarter of the period: the cycle still lasts the whole period.
    p->onStep = [] { QThread::msleep(5); };
    QElapsedTimer t;
    t.start();
    f.state->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return p->steps >= 10; }));
    const qint64 elapsed = t.elapsed();
    f.state->stop();
    EXPECT_GE(elapsed, 9 * 20 - 5);
    // The frequency is measured: a loaded machine may lower it, but no cycle may make it exceed the
    // 20 ms period's 50 Hz.
    const unsigned hz = TesView::frequency.load();
    EXPECT_GT(hz, 0u);
    EXPECT_LE(hz, 50u);
}

TEST_F(ThreadTest, ImageThreadCyclesWithoutARobot)
{
    RobotExchange::install(nullptr);
    StateFixture f;
    ProbeBlock* img = f.add("img", {60, 60}, true);
    QElapsedTimer t;
    t.start();
    f.state->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return img->steps >= 10; }));
    EXPECT_GE(t.elapsed(), 9 * 20 - 5);
    EXPECT_EQ(TesView::imageFrequency.load(), 50u);
    f.state->stop();
}

TEST_F(ThreadTest, PausedProgramRunsOnlyItsSingleSteps)
{
    StateFixture f;
    ProbeBlock* p = f.add("p", {60, 60});
    ProbeBlock* img = f.add("img", {60, 120}, true);
    f.state->setPause(true);
    f.state->start(nullptr);
    ASSERT_TRUE(cyclesPass(3));
    EXPECT_EQ(p->steps.load(), 0);
    EXPECT_EQ(img->steps.load(), 0);
    f.state->doSingleStep(3);
    ASSERT_TRUE(waitFor([&] { return p->steps >= 3 && img->steps >= 3; }));
    ASSERT_TRUE(cyclesPass(3));
    EXPECT_EQ(p->steps.load(), 3);
    EXPECT_EQ(img->steps.load(), 3);
    f.state->stop();
}

TEST_F(ThreadTest, StopAllEmptiesTheList)
{
    StateFixture f1, f2;
    f1.add("a", {60, 60});
    f2.add("b", {60, 60});
    f1.state->start(nullptr);
    f2.state->start(nullptr);
    EXPECT_TRUE(State::processorRunning());
    EXPECT_EQ(State::runningStates().size(), 2);
    State::stopAll();
    EXPECT_FALSE(State::processorRunning());
}

// The GUI thread posts to itself all the time (Qt does, while widgets are built) while program threads
// post to it: the two kinds share one queue, and every event arrives once. The sanitizer runs check
// that the hand-over is seen as ordered.
TEST(CrossThreadPost, AWorkersPostsMeetTheGuiThreadsOwnPosts)
{
    constexpr int EACH = 2000;
    EventRecorder recorder;
    const auto post = [&recorder](int type) { return new QEvent(QEvent::Type(type)); };
    std::atomic<bool> go{false};
    std::thread worker([&] {
        while (!go) {}
        for (int i = 0; i < EACH; ++i)
            TesView::postAcrossThreads(&recorder, post(QEvent::User + 1));
    });
    go = true;
    for (int i = 0; i < EACH; ++i)
        QCoreApplication::postEvent(&recorder, post(QEvent::User + 2));
    worker.join();
    QCoreApplication::sendPostedEvents(&recorder);
    EXPECT_EQ(recorder.types.count(QEvent::User + 1), EACH);
    EXPECT_EQ(recorder.types.count(QEvent::User + 2), EACH);
}

// A program that ends itself is stopped in the program thread, and a stop may come again from there
// (each stop of a flow-control program's block); the data tips' timer, which belongs to the GUI
// thread, is stopped there after each hand-over. The GUI thread goes on posting its own events
// meanwhile, as it does while widgets are built; the sanitizer runs check the hand-overs.
TEST_F(ThreadTest, StopsInAnotherThreadEndTheDataTipsInTheGuiThread)
{
    constexpr int EACH = 500;
    StateFixture f;
    f.add("a", {60, 60});
    f.state->showDatatips(true);
    f.state->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return f.state->datatipTimerActive(); }));
    std::atomic<bool> go{false};
    std::thread stopper([&] {
        while (!go) {}
        for (int i = 0; i < EACH; ++i)
            f.state->stop();
    });
    go = true;
    for (int i = 0; i < EACH; ++i)
        QCoreApplication::postEvent(&recorder, new QEvent(QEvent::Type(QEvent::User + 2)));
    stopper.join();
    EXPECT_TRUE(waitFor([&] { return !f.state->datatipTimerActive(); }));
}

// What a worker hands over to be run in the GUI thread runs there, each call once, in order.
TEST(CrossThreadPost, CallsFromAWorkerRunInTheGuiThreadInOrder)
{
    constexpr int EACH = 1000;
    EventRecorder recorder;
    QList<int> calls;
    QList<bool> inGuiThread;
    std::atomic<bool> go{false};
    std::thread worker([&] {
        while (!go) {}
        for (int i = 0; i < EACH; ++i) {
            TesView::callAcrossThreads([&calls, &inGuiThread, i] {
                calls << i;
                inGuiThread << (QThread::currentThread() == QCoreApplication::instance()->thread());
            });
        }
    });
    go = true;
    for (int i = 0; i < EACH; ++i)
        QCoreApplication::postEvent(&recorder, new QEvent(QEvent::Type(QEvent::User + 2)));
    worker.join();
    ASSERT_TRUE(waitFor([&] { return calls.size() == EACH; }));
    QList<int> expected(EACH);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(inGuiThread.contains(false));
}
