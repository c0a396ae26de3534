// Flow-control programs that run or hold the programs of another one: the collision check and the
// run buttons, with a stand-in for flow-control programs.
#include "fakechart.h"
#include "windowfixture.h"

#include "toolbarbutton.h"

#include <QMap>

class CollisionTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        State::setChartOfBlock([this](StateBlock* block) { return owners.value(block, nullptr); });
        program = newProgram();
    }
    void TearDown() override
    {
        State::setChartOfBlock(nullptr);
        for (StateBlock* block : owners.keys())
            program->release(block);
        WindowFixture::TearDown();
    }

    // Lets the chart run the program through a program block of its own.
    std::unique_ptr<FakeChart> chartUsingProgram(unsigned id)
    {
        auto chart = std::make_unique<FakeChart>(id);
        chart->programs = {program};
        auto* block = reinterpret_cast<StateBlock*>(quintptr(0x1000 + id));  // a handle, never dereferenced
        owners.insert(block, chart.get());
        program->aquire(block);
        return chart;
    }

    State* program = nullptr;
    QMap<StateBlock*, StateBase*> owners;
};

TEST_F(CollisionTest, StartingAChartThatCollidesAsks)
{
    auto a = chartUsingProgram(10);
    auto b = chartUsingProgram(11);
    a->isRunning = true;
    window->centralArea()->addView(b.get());
    ASSERT_EQ(window->currentSheet(), b.get());

    for (const char* answer : {"No", "Cancel"}) {
        answerNextModal([answer](QWidget* d) { clickButton(d, answer); });
        window->start();
        EXPECT_TRUE(a->isRunning) << answer;
        EXPECT_FALSE(b->isRunning) << answer;
    }
    answerNextModal([](QWidget* d) { clickButton(d, "Yes"); });
    window->start();
    EXPECT_FALSE(a->isRunning);
    EXPECT_TRUE(b->isRunning);
    window->centralArea()->removeView(b.get());
}

TEST_F(CollisionTest, PausedChartsCollideAndEachIsListedOnce)
{
    auto a = chartUsingProgram(10);
    auto b = chartUsingProgram(11);
    State* second = newProgram();
    b->programs = {program, second};  // both programs of b are held by a
    a->setPause(true);
    window->centralArea()->addView(b.get());
    int rows = -1;
    answerNextModal([&rows](QWidget* d) {
        rows = d->findChild<QTableWidget*>()->rowCount();
        clickButton(d, "Cancel");
    });
    window->start();
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(b->isRunning);
    window->centralArea()->removeView(b.get());
}

TEST_F(CollisionTest, FunctionBlockProgramsNeverAsk)
{
    auto a = chartUsingProgram(10);
    a->isRunning = true;
    window->setActiveView(program);
    window->start();  // no dialog: a modal one would block this test
    EXPECT_TRUE(program->running());
}

TEST_F(CollisionTest, RunButtonsFollowTheOwningChart)
{
    auto a = chartUsingProgram(10);
    window->setActiveView(program);
    Toolbar* t = window->toolbar();
    a->isRunning = true;
    t->updateButtons(program);
    EXPECT_FALSE(t->startButton()->isEnabled());
    EXPECT_FALSE(t->pauseButton()->isEnabled());
    EXPECT_TRUE(t->stopButton()->isEnabled());
    a->isRunning = false;
    a->setPause(true);
    t->updateButtons(program);
    EXPECT_TRUE(t->startButton()->isEnabled());
    EXPECT_FALSE(t->pauseButton()->isEnabled());
    EXPECT_TRUE(t->pauseButton()->isChecked());
    EXPECT_TRUE(t->stopButton()->isEnabled());
}
