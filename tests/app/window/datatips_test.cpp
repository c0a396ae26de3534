// The data tips of a program that runs in the window: when the run ends they show the values it
// left, however short it was.
#include "support/windowfixture.h"

#include "nodes/slots/datatip.h"

namespace {

// Every shown tip of the program as "output: text" or "input: text", in the order of its blocks.
QStringList shownTips(State* program)
{
    QStringList tips;
    for (Node* node : program->nodeList()) {
        for (const auto& slot : node->slotList()) {
            if (slot->datatipShown())
                tips << (slot->isOutput() ? "output: " : "input: ") + slot->datatip()->text();
        }
    }
    return tips;
}

// The window with the editor, and the program thread running as the application runs it.
class RunningWindow : public EditingWindowFixture
{
protected:
    void SetUp() override
    {
        State::initStateProcessor();
        EditingWindowFixture::SetUp();
    }
    void TearDown() override
    {
        EditingWindowFixture::TearDown();
        State::kill();
    }
};

} // namespace

// quickexit's constant 1 feeds an exit block that ends the run in its first cycle, before the tips'
// timer has ticked once: the wire's two tips show 1 at its end all the same.
TEST_F(RunningWindow, TheTipsOfARunEndedInItsFirstCycleShowItsValues)
{
    showWindow();
    QString reason;
    ASSERT_EQ(window->load(QStringLiteral(TESVIEW_EXAMPLES "/quickexit.tsn"), &reason), int(StateBase_t::STATE))
        << reason.toStdString();
    auto* program = static_cast<State*>(window->currentSheet());
    ASSERT_TRUE(program->hasDatatips());
    ASSERT_EQ(shownTips(program).join(", ").toStdString(), "output: 0, input: 0");

    QTest::mouseClick(window->toolbar()->startButton(), Qt::LeftButton);
    ASSERT_TRUE(
        TestWait::waitFor([&] { return !program->running() && !window->toolbar()->startButton()->isChecked(); }));
    ASSERT_EQ(program->getExitCode(), 2) << "exit B ends the run";
    QString tips;
    EXPECT_TRUE(TestWait::waitFor([&] {
        tips = shownTips(program).join(", ");
        return tips == "output: 1, input: 1";
    })) << tips.toStdString();
}
