// Flow-control programs that run or hold the programs of another one: the collision check and the
// run buttons.
#include "support/windowfixture.h"

#include "resolvecollisionsdialog.h"
#include "toolbarbutton.h"

#include <QTest>

class CollisionTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        program = newProgram();
    }

    static void addBlock(StateChart* chart, State* program)
    {
        NodeDescriptor d = StateBlock::descriptor();
        d.addData(int(program->getId()));
        Node* block = chart->createNode(d);
        block->move(QPoint(200, 200));
        chart->addNode(block);
    }

    // The Start button on the toolbar pressed with the mouse, the window shown first.
    void pressStart()
    {
        if (!window->isVisible())
            showWindow();
        QTest::mouseClick(window->toolbar()->startButton(), Qt::LeftButton);
    }

    State* program = nullptr;
};

TEST_F(CollisionTest, StartingAChartThatCollidesAsks)
{
    StateChart* a = newChartRunning(program);
    StateChart* b = newChartRunning(program);
    a->start(nullptr);
    ASSERT_TRUE(a->running());
    ASSERT_EQ(window->currentSheet(), b);

    for (const char* answer : {"No", "Cancel"}) {
        answerNextModal<ResolveCollisionsDialog>([answer](QWidget* d) { clickButton(d, answer); });
        pressStart();
        EXPECT_TRUE(a->running()) << answer;
        EXPECT_FALSE(b->running()) << answer;
    }
    answerNextModal<ResolveCollisionsDialog>([](QWidget* d) { clickButton(d, "Yes"); });
    pressStart();
    EXPECT_FALSE(a->running());
    EXPECT_TRUE(b->running());
    EXPECT_EQ(program->startedFrom(), b);
}

TEST_F(CollisionTest, PausedChartsCollideAndEachIsListedOnce)
{
    State* second = newProgram();
    StateChart* a = newChartRunning(program);
    addBlock(a, second);
    a->setPause(true);
    StateChart* b = newChartRunning(program);
    addBlock(b, second); // both programs of b are held by a
    int rows = -1;
    answerNextModal<ResolveCollisionsDialog>([&rows](ResolveCollisionsDialog* d) {
        rows = d->rowCount();
        clickButton(d, "Cancel");
    });
    pressStart();
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(b->running());
}

TEST_F(CollisionTest, FunctionBlockProgramsNeverAsk)
{
    StateChart* a = newChartRunning(program);
    a->start(nullptr);
    a->stop();
    window->setActiveView(program);
    // A question would be answered, and fail the test, rather than hold it up.
    PendingAnswer question = answerNextModal([](QWidget* d) { clickButton(d, "Cancel"); });
    pressStart();
    EXPECT_FALSE(question.answered());
    question.withdraw();
    EXPECT_TRUE(program->running());
}

TEST_F(CollisionTest, RunButtonsFollowTheOwningChart)
{
    StateChart* a = newChartRunning(program);
    window->setActiveView(program);
    Toolbar* t = window->toolbar();
    a->start(nullptr);
    t->updateButtons(program);
    EXPECT_FALSE(t->startButton()->isEnabled());
    EXPECT_FALSE(t->pauseButton()->isEnabled());
    EXPECT_TRUE(t->stopButton()->isEnabled());
    a->stop();
    a->setPause(true);
    t->updateButtons(program);
    EXPECT_TRUE(t->startButton()->isEnabled());
    EXPECT_FALSE(t->pauseButton()->isEnabled());
    EXPECT_TRUE(t->pauseButton()->isChecked());
    EXPECT_TRUE(t->stopButton()->isEnabled());
}

// Declining the question and then pressing Start with Pause held (a single step) must not start the
// chart after all: a step that starts a program asks first, and a declined Pause does not stay
// pressed.
TEST_F(CollisionTest, DeclinedQuestionThenStartChangesNothing)
{
    StateChart* a = newChartRunning(program);
    a->start(nullptr);
    a->setPause(true);
    StateChart* b = newChartRunning(program);
    showWindow();
    Toolbar* t = window->toolbar();
    int questions = 0;
    const auto answerNo = [&questions] {
        answerNextModal([&questions](QWidget* d) {
            ++questions;
            clickButton(d, "No");
        });
    };

    answerNo();
    QTest::mouseClick(t->pauseButton(), Qt::LeftButton);
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(b->isPaused());
    EXPECT_FALSE(t->pauseButton()->isChecked());
    answerNo();
    QTest::mouseClick(t->startButton(), Qt::LeftButton);
    EXPECT_EQ(questions, 2);

    // Paused before the other chart held the program: Start is a single step, and asks.
    b->setPause(true);
    t->updateButtons(b);
    ASSERT_TRUE(t->pauseButton()->isChecked());
    answerNo();
    QTest::mouseClick(t->startButton(), Qt::LeftButton);
    EXPECT_EQ(questions, 3);

    EXPECT_TRUE(a->running());
    EXPECT_TRUE(a->isPaused());
    EXPECT_FALSE(b->running());
    EXPECT_NE(program->startedFrom(), b);
    EXPECT_EQ(program->pausedStateChart(), a);
}
