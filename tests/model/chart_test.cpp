// Flow-control programs running real function-block programs on the program thread.
#include "support/chartfixture.h"

using ChartTest = ChartFixture;
using TestWait::waitFor;

TEST_F(ChartTest, ExitCodeLeadsOnlyAlongItsOutput)
{
    State* first = program(2);
    State* onA = program(1);
    State* onB = program(1);
    State* onC = program(1);
    StateBlock* b1 = block(first, {200, 100});
    wire(out(start()), in(b1));
    const QList<State*> followers{onA, onB, onC};
    for (int i = 0; i < 3; ++i)
        wire(out(b1, unsigned(i)), in(block(followers[i], {400, 60 + 100 * i})));

    chart->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return probe(onB)->steps > 0 && !chart->running(); }));
    EXPECT_EQ(probe(first)->steps, 1);
    EXPECT_EQ(probe(onA)->steps, 0);
    EXPECT_EQ(probe(onC)->steps, 0);
    EXPECT_EQ(probe(onB)->steps, 1);
}

TEST_F(ChartTest, SyncAndFiresOnceAfterBothEnds)
{
    State* quick = program(1);
    State* slow = program(0);
    State* after = program(1);
    StateBlock* b1 = block(quick, {200, 60});
    StateBlock* b2 = block(slow, {200, 200});
    Sync* join = sync(Sync::AND, {350, 130});
    Start* s = start();
    wire(out(s), in(b1));
    wire(out(s), in(b2));
    wire(out(b1, 1), in(join)); // the element reacts to any exit output
    wire(out(b2), in(join));
    wire(out(join), in(block(after, {500, 130})));

    chart->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return probe(quick)->steps > 0 && !b1->running(); }));
    // The chart ticks on and the slow program keeps cycling, and the element waits.
    const unsigned ticks = chart->time();
    const int slowSteps = probe(slow)->steps;
    ASSERT_TRUE(waitFor([&] { return chart->time() >= ticks + 2 && probe(slow)->steps >= slowSteps + 3; }));
    EXPECT_EQ(probe(after)->steps, 0);
    EXPECT_TRUE(chart->running());
    probe(slow)->exitCode = 3;
    // The chart's own stop, not a look at its blocks: from here a block can be seen between the
    // end of one program and the start of the next.
    ASSERT_TRUE(waitFor([&] { return chart->stopRequested(); }));
    EXPECT_EQ(probe(after)->steps, 1);
}

TEST_F(ChartTest, SyncOrFiresOnFirstEndAndStopsTheOtherSilently)
{
    State* quick = program(1);
    State* slow = program(0);
    State* after = program(1);
    State* afterSlow = program(1);
    StateBlock* b1 = block(quick, {200, 60});
    StateBlock* b2 = block(slow, {200, 200});
    Sync* either = sync(Sync::OR, {350, 130});
    Start* s = start();
    wire(out(s), in(b1));
    wire(out(s), in(b2));
    wire(out(b1), in(either));
    wire(out(b2), in(either));
    wire(out(b2), in(block(afterSlow, {350, 300})));
    wire(out(either), in(block(after, {500, 130})));

    chart->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return probe(after)->steps > 0; }));
    ASSERT_TRUE(waitFor([&] { return chart->stopRequested(); }));
    EXPECT_FALSE(slow->running());
    EXPECT_FALSE(b2->running());
    EXPECT_EQ(probe(afterSlow)->steps, 0);
}

TEST_F(ChartTest, UserStopOfAProgramFiresNothingAndTheChartStopsAtItsNextTick)
{
    State* p = program(0);
    State* next = program(1);
    StateBlock* b = block(p, {200, 60});
    wire(out(start()), in(b));
    wire(out(b), in(block(next, {400, 60})));

    chart->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return probe(p)->steps > 2; }));
    p->stop();
    EXPECT_FALSE(chart->running());
    ASSERT_TRUE(
        waitFor([&] { return chart->stopRequested(); }, std::chrono::milliseconds(2 * StateChart::STEPINTERVAL + 50)));
    EXPECT_EQ(probe(next)->steps, 0);
}

TEST_F(ChartTest, PausedChartStartsItsNextProgramPausedAndSingleStepAdvances)
{
    State* first = program(1);
    State* second = program(0);
    StateBlock* b1 = block(first, {200, 60});
    wire(out(start()), in(b1));
    wire(out(b1), in(block(second, {400, 60})));

    chart->setPause(true);
    chart->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return first->running(); }));
    ASSERT_TRUE(cyclesPass(3));
    EXPECT_EQ(probe(first)->steps, 0);
    chart->doSingleStep(1);
    ASSERT_TRUE(waitFor([&] { return second->running(); }));
    EXPECT_TRUE(second->isPaused());
    ASSERT_TRUE(cyclesPass(3));
    EXPECT_EQ(probe(second)->steps, 0);
    chart->doSingleStep(1);
    ASSERT_TRUE(waitFor([&] { return probe(second)->steps == 1; }));
    ASSERT_TRUE(cyclesPass(3));
    EXPECT_EQ(probe(second)->steps, 1);
    chart->stop();
    EXPECT_FALSE(second->running());
}

TEST_F(ChartTest, StartingAChartStopsAProgramTheUserStartedWithoutFiring)
{
    State* p = program(0);
    State* next = program(1);
    StateBlock* b = block(p, {200, 60});
    wire(out(b), in(block(next, {400, 60})));
    p->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return probe(p)->steps > 0; }));
    chart->start(nullptr); // no start element: the chart stops at its first tick
    EXPECT_FALSE(p->running());
    ASSERT_TRUE(waitFor([&] { return chart->stopRequested(); }));
    EXPECT_EQ(probe(next)->steps, 0);
}

TEST_F(ChartTest, ClosingARunningChartStopsItsProgramsFirst)
{
    State* p = program(0);
    wire(out(start()), in(block(p, {200, 60})));
    chart->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return p->running(); }));
    closeSheet(chart);
    EXPECT_FALSE(p->running());
    EXPECT_FALSE(p->isOwnedByStateChart());
}

// Exit A wired back into the block's own input: every end starts the program again, and each new
// run still belongs to the chart (a user's stop would otherwise no longer reach it).
TEST_F(ChartTest, BlockWiredIntoItselfRunsAgainAsTheChartsProgram)
{
    State* p = program(1);
    StateBlock* b = block(p, {200, 60});
    wire(out(start()), in(b));
    wire(out(b), in(b));

    chart->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return probe(p)->steps > 5; }));
    EXPECT_TRUE(chart->running());
    EXPECT_TRUE(waitFor([&] { return p->running() && p->startedFrom() == chart; }));
    chart->stop();
    EXPECT_TRUE(waitFor([&] { return !p->running(); }));
    const int steps = probe(p)->steps;
    ASSERT_TRUE(cyclesPass(5));
    EXPECT_EQ(probe(p)->steps, steps);
}

// The user deletes a program block while its program keeps ending and starting again in the program
// thread: the end never reaches the destroyed block, and the stop the deletion makes never meets a
// restart halfway (the program would stay listed as running without stepping).
TEST_F(ChartTest, DeletingABlockWhileItsProgramEndsIsSafe)
{
    State* p = program(1);
    Start* first = start();
    for (int round = 0; round < 20; ++round) {
        StateBlock* b = block(p, {200, 60});
        ASSERT_NE(b, nullptr);
        wire(out(first), in(b));
        wire(out(b), in(b));
        chart->start(nullptr);
        ASSERT_TRUE(waitFor([&] { return probe(p)->steps > 2; })) << "round " << round;
        chart->removeNode(b);
        ASSERT_FALSE(p->isOwnedByStateChart());
        chart->stop();
        // Without its block nothing starts the program again: it ends by itself.
        ASSERT_TRUE(waitFor([&] { return !p->running() && !chart->running(); })) << "round " << round;
        probe(p)->steps = 0;
    }
}

TEST_F(ChartTest, CreateNodeRefusals)
{
    State* p = program(0);
    EXPECT_EQ(chart->createNode(ProbeBlock::descriptor()), nullptr);
    NodeDescriptor noProgram = StateBlock::descriptor();
    noProgram.addData(999);
    EXPECT_EQ(chart->createNode(noProgram), nullptr);
    NodeDescriptor aChart = StateBlock::descriptor();
    aChart.addData(int(chart->getId()));
    EXPECT_EQ(chart->createNode(aChart), nullptr);

    StateBlock* b = block(p, {200, 60});
    EXPECT_EQ(b->getDescriptor().getMainName(), p->getName());
    EXPECT_EQ(chart->createNode(blockDescriptor(p)), nullptr); // a second block for one program
    chart->setPause(true);
    EXPECT_EQ(chart->createNode(blockDescriptor(program(0))), nullptr);
    Node* startElement = chart->createNode(Start::descriptor());
    EXPECT_NE(startElement, nullptr);
    delete startElement;
}

// Two synchronisation elements feeding each other must not ask each other forever.
TEST_F(ChartTest, SyncCycleIsAskedOnce)
{
    Sync* a = sync(Sync::AND, {200, 60});
    Sync* b = sync(Sync::OR, {400, 60});
    wire(out(a), in(b));
    wire(out(b), in(a));
    EXPECT_FALSE(a->running());
    EXPECT_FALSE(b->running());
}
