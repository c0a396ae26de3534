/*
 * Drives function-block programs by calling step() directly and compares the order of the blocks'
 * read, step and write calls with the values at their outputs. A wired probe block puts out its
 * input plus one, so along the chain a value tells how many blocks the signal has passed.
 * takeTrace() returns the calls recorded so far and empties the record, so tests call it just
 * before the action they examine. Further tests cover block order, starting and stopping, names
 * and canvas size.
 */
#include "support/statefixture.h"

#include <QGraphicsScene>

#include <gtest/gtest.h>

class CycleTest : public ::testing::Test, protected StateFixture
{
protected:
    // a -> b -> c, left to right.
    void chain()
    {
        a = add("a", {60, 60});
        b = add("b", {150, 60});
        c = add("c", {240, 60});
        wire(a, b);
        wire(b, c);
        // Drops whatever the setup recorded.
        ProbeBlock::takeTrace();
    }
    ProbeBlock *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(CycleTest, StableModeShowsValuesOneCycleLater)
{
    chain();
    state->setStepMode(StepMode_t::STABLE);
    state->start(nullptr);
    state->step();
    EXPECT_EQ(
        ProbeBlock::takeTrace(),
        QStringList({"a.read", "b.read", "c.read", "a.step", "b.step", "c.step", "a.write", "b.write", "c.write"}));
    EXPECT_EQ(a->out()->getFloat(), 1.0f);
    EXPECT_EQ(b->out()->getFloat(), 1.0f); // read a's old 0
    EXPECT_EQ(c->out()->getFloat(), 1.0f);
    // Now b reads a's 1 and puts out 2, while c still reads b's old 1 and also gets 2. Only the
    // third cycle brings b's 2 to c, which then shows 3.
    state->step();
    EXPECT_EQ(c->out()->getFloat(), 2.0f);
    state->step();
    EXPECT_EQ(c->out()->getFloat(), 3.0f);
    EXPECT_EQ(state->time(), 3u);
    state->stop();
}

TEST_F(CycleTest, FastModeShowsValuesInTheSameCycle)
{
    chain();
    state->setStepMode(StepMode_t::FAST);
    state->start(nullptr);
    state->step();
    EXPECT_EQ(
        ProbeBlock::takeTrace(),
        QStringList({"a.read", "a.step", "a.write", "b.read", "b.step", "b.write", "c.read", "c.step", "c.write"}));
    // Each block writes before the next one reads, so 1, 2 and 3 arise within a single cycle.
    EXPECT_EQ(c->out()->getFloat(), 3.0f);
    state->stop();
}

// In both modes c is never stepped. The stable trace has no write at all, since writing starts
// only after all steps, while in fast mode a has already written before b ends the cycle.
TEST_F(CycleTest, ExitCodeEndsTheCycle)
{
    struct Case
    {
        StepMode_t::stepmode_t mode;
        QStringList trace;
    };
    const Case cases[] = {
        {StepMode_t::STABLE, {"a.read", "b.read", "c.read", "a.step", "b.step"}},
        {StepMode_t::FAST, {"a.read", "a.step", "a.write", "b.read", "b.step"}},
    };
    chain();
    for (const Case& cs : cases) {
        b->exitCode = 2;
        state->setStepMode(cs.mode);
        state->start(nullptr);
        ProbeBlock::takeTrace();
        EXPECT_EQ(state->step(), 2);
        EXPECT_EQ(state->getExitCode(), 2);
        EXPECT_EQ(ProbeBlock::takeTrace(), cs.trace) << cs.mode;
        state->stop();
        EXPECT_EQ(state->getExitCode(), 2); // kept for the program blocks
    }
    b->exitCode = -1; // a negative result does not end the cycle
    state->setStepMode(StepMode_t::STABLE);
    state->start(nullptr);
    EXPECT_EQ(state->step(), 0);
    // Neither case above reached c's step, so this one comes from the present cycle.
    EXPECT_EQ(c->steps.load(), 1);
    state->stop();
}

TEST_F(CycleTest, StopDuringAStepEndsThePass)
{
    chain();
    state->setStepMode(StepMode_t::STABLE);
    state->start(nullptr);
    // Calls stop() from inside the step pass, so c's step and all the writes must be left out.
    b->onStep = [this] { state->stop(); };
    ProbeBlock::takeTrace();
    state->step();
    EXPECT_EQ(ProbeBlock::takeTrace(), QStringList({"a.read", "b.read", "c.read", "a.step", "b.step"}));
}

// Blocks sort by x, then y, then insertion: left at x 60 leads despite its y of 200, and above at
// y 30 precedes the two at y 60.
TEST_F(CycleTest, OrderFollowsPositionsAndInsertion)
{
    ProbeBlock* first = add("first", {120, 60});
    ProbeBlock* twin = add("twin", {120, 60});
    ProbeBlock* left = add("left", {60, 200});
    ProbeBlock* above = add("above", {120, 30});
    EXPECT_EQ(state->partList(), QList<Node*>({left, above, first, twin}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(state->partList().at(i)->sortIndex(), unsigned(i));
    state->moveNode(first, QPoint(120, 60)); // re-sorted behind the blocks at the same position
    EXPECT_EQ(state->partList(), QList<Node*>({left, above, twin, first}));
    state->moveNode(left, QPoint(400, 400));
    EXPECT_EQ(state->partList().last(), left);
    ProbeBlock* image = add("image", {10, 10}, true);
    EXPECT_EQ(state->imagePartList(), QList<Node*>({image}));
    // Image blocks follow the function blocks in this list, even though this one lies furthest
    // left.
    EXPECT_EQ(state->nodeList().last(), image);
}

TEST_F(CycleTest, DeletingABlockCutsItsNetsAndLeavesTheList)
{
    chain();
    state->removeNode(b);
    EXPECT_EQ(state->partList(), QList<Node*>({a, c}));
    // Both nets had b at one end, so none remains.
    EXPECT_TRUE(state->nets().isEmpty());
    EXPECT_EQ(a->out()->numLines(), 0u);
    state->start(nullptr);
    state->step();
    state->stop();
}

TEST_F(CycleTest, StartPauseSingleStepStop)
{
    chain();
    EXPECT_FALSE(state->running());
    state->start(nullptr);
    EXPECT_TRUE(state->running());
    EXPECT_TRUE(a->isRunning());
    state->setPause(true);
    state->doSingleStep(3);
    EXPECT_EQ(state->pendingSingleSteps(), 3u);
    EXPECT_EQ(state->pendingImageSteps(), 3u);
    // The pause survives this call, but the three pending steps are dropped.
    state->start(nullptr); // a second start keeps the program's place and its blocks
    EXPECT_TRUE(state->isPaused());
    EXPECT_EQ(state->pendingSingleSteps(), 0u);
    state->stop();
    EXPECT_FALSE(state->running());
    EXPECT_FALSE(state->isPaused());
    EXPECT_FALSE(a->isRunning());
    state->stop(); // stopping twice is harmless
    EXPECT_FALSE(state->running());
}

TEST_F(CycleTest, ResetOnlyWhenIdle)
{
    chain();
    state->start(nullptr);
    state->step();
    // Ignored while the program runs, so the time stays at 1.
    state->reset();
    EXPECT_EQ(state->time(), 1u);
    state->stop();
    state->reset();
    EXPECT_EQ(state->time(), 0u);
    EXPECT_EQ(a->out()->getFloat(), 0.0f);
}

TEST_F(CycleTest, BlockAddedToARunningProgramStartsAtOnce)
{
    chain();
    state->start(nullptr);
    // Lies left of and above the chain, so it must also take first place in the order.
    ProbeBlock* early = add("early", {12, 12});
    EXPECT_TRUE(early->isRunning());
    EXPECT_EQ(state->partList().first(), early);
    state->stop();
}

TEST_F(CycleTest, ImageStepRunsTheImageBlocks)
{
    add("img", {60, 60}, true);
    add("fb", {60, 120});
    state->start(nullptr);
    ProbeBlock::takeTrace();
    state->imageStep();
    EXPECT_EQ(ProbeBlock::takeTrace(), QStringList({"img.read", "img.step", "img.write"}));
    state->step();
    EXPECT_EQ(ProbeBlock::takeTrace(), QStringList({"fb.read", "fb.step", "fb.write"}));
    // Only step() advances the time; the image step before it did not count.
    EXPECT_EQ(state->time(), 1u);
    state->stop();
}

TEST_F(CycleTest, CaptionAndNames)
{
    EXPECT_EQ(state->getFileName(), "Unnamed0");
    EXPECT_FALSE(state->isNamed());
    // The name drops the folder and every trailing .tsn, so /x/a.tsn.tsn gives a.
    const std::pair<const char*, const char*> names[] = {
        {"/x/line.tsn", "line"}, {"/x/a.tsn.tsn", "a"}, {"/x/noext", "noext"}, {"rel/b.tsn", "b"}};
    for (auto [file, name] : names) {
        state->setFileName(file, false);
        EXPECT_EQ(state->getName(), QString(name)) << file;
    }
    state->setEdited();
    EXPECT_FALSE(state->isEdited()); // not created yet
    state->postCreate();
    state->setEdited();
    EXPECT_TRUE(state->isEdited());
}

TEST_F(CycleTest, CanvasSize)
{
    const QSize before = state->canvas()->sceneRect().size().toSize();
    // Asking for the present size is no edit.
    state->resizeCanvas(before);
    EXPECT_FALSE(state->isEdited());
    add("far", {900, 700});
    // The request is too small for the block at 900, 700, so the canvas takes its optimal size
    // instead.
    state->resizeCanvas(QSize(100, 100));
    const QSize after = state->canvas()->sceneRect().size().toSize();
    EXPECT_GT(after.width(), 900);
    EXPECT_GT(after.height(), 700);
    EXPECT_EQ(state->optimalCanvasSize(), after);
    EXPECT_TRUE(state->isEdited());
}
