// Runs on the real program thread: a project file loaded, run to its exit, saved and loaded again,
// and the hand-over of what a block has to tell the user.
#include "blocks/valuereader.h"
#include "blocktypetable.h"
#include "core/customevents.h"
#include "core/tesview.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"
#include "support/statusrecorder.h"
#include "support/waitfor.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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

namespace {

// Opens the value blocks' hand-over to the GUI thread to the test.
struct Teller : ValueReader
{
    using ValueFileBlock::tellUser;
};

} // namespace

// A value file block tells the user about its file from whichever thread runs it (a reader finds
// its file gone in a cycle of the program thread); the text is shown by the GUI thread, which goes
// on posting its own events meanwhile. The sanitizer runs check the hand-over.
TEST(ThreadedRun, AValueFileBlockTellsTheUserFromTheProgramThread)
{
    constexpr int EACH = 500;
    StatusRecorder shell;
    QObject guiObject;
    std::atomic<bool> go{false};
    std::thread worker([&] {
        while (!go) {}
        for (int i = 0; i < EACH; ++i)
            Teller::tellUser(QString::number(i));
    });
    go = true;
    for (int i = 0; i < EACH; ++i)
        QCoreApplication::postEvent(&guiObject, new QEvent(QEvent::User));
    worker.join();
    ASSERT_TRUE(TestWait::waitFor([&] { return shell.warnings.size() == EACH; })) << shell.warnings.size();
    EXPECT_EQ(shell.warnings.first(), "0");
    EXPECT_EQ(shell.warnings.last(), QString::number(EACH - 1));
}
