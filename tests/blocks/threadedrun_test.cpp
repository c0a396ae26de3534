// A project file loaded, run on the real program thread to its exit, saved and loaded again.
#include "blocktypetable.h"
#include "core/customevents.h"
#include "core/tesview.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"
#include "support/waitfor.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Loads an example program as the application does.
std::unique_ptr<State> loadExample(const QString& name)
{
    registerBlockTypes();
    const QString fileName = QString(TESVIEW_EXAMPLES) + "/" + name;
    ProjectFile file(fileName);
    if (!file.isValid())
        return nullptr;
    auto state = std::make_unique<State>(0);
    state->setFileName(fileName, false);
    return state->load(file.root()) ? std::move(state) : nullptr;
}

} // namespace

TEST(ThreadedRun, ExampleRunsToItsExitAndSavesAgain)
{
    std::unique_ptr<State> state = loadExample("hello.tsn");
    ASSERT_NE(state, nullptr);
    State::initStateProcessor();
    QElapsedTimer t;
    t.start();
    state->start(nullptr);
    (void)TestWait::waitFor([&] { return !state->running(); }, std::chrono::seconds(20));
    State::kill();
    EXPECT_FALSE(state->running());
    EXPECT_EQ(state->getExitCode(), 1); // exit A
    // The sum passes 250 in cycle 251; in the stable mode the comparison sees it one cycle later
    // and the exit block one more.
    EXPECT_EQ(state->time(), 253u);
    EXPECT_GE(t.elapsed(), 250 * 20);

    QTemporaryDir dir;
    state->setFileName(dir.filePath("hello-saved.tsn"), false);
    ASSERT_TRUE(state->save());
    ProjectFile saved(dir.filePath("hello-saved.tsn"));
    ASSERT_TRUE(saved.isValid());
    State again(1);
    ASSERT_TRUE(again.load(saved.root()));
    EXPECT_EQ(again.nodeList().size(), state->nodeList().size());
    EXPECT_EQ(again.nets().size(), state->nets().size());
    EXPECT_EQ(again.toXml(), state->toXml());
}
