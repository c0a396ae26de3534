/*
 * Tests FileHistory, a bounded list of recent files, newest first, in which an entry is a path and
 * a kind. A test gets its own list with a capacity of five and a temporary directory, adds paths
 * in a chosen order and compares what get() returns. An accepted add also changes the current
 * directory of the process, so the helper fileIn() creates the directory of the path it returns.
 */
#include "filehistory.h"
#include "sheet/state.h"
#include "support/globalsguard.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileHistoryTest : public ::testing::Test
{
protected:
    GlobalsGuard guard;
    QTemporaryDir root;
    FileHistory history{5};

    // A file path in a directory of its own, so each add has a directory to move to.
    QString fileIn(const QString& dir, const QString& file = QStringLiteral("p.tsn"))
    {
        // mkpath also makes missing parents, as for x/y, and succeeds where the directory exists.
        // The file itself is not created.
        QDir(root.path()).mkpath(dir);
        return root.filePath(dir + u'/' + file);
    }
    QStringList paths() const
    {
        QStringList result;
        for (unsigned i = 0; i < history.count(); ++i)
            result << history.get(i).first;
        return result;
    }
};

TEST_F(FileHistoryTest, NewestFirstWithinTheCapacity)
{
    QStringList added;
    for (int i = 1; i <= 6; ++i) {
        added.prepend(fileIn(QStringLiteral("d%1").arg(i)));
        history.add(added.first(), i % 2);
    }
    // The list holds d6 to d1, newest first, and d1 is the one that a capacity of five pushes out.
    added.removeLast();
    EXPECT_EQ(history.count(), 5u);
    EXPECT_EQ(paths(), added);
    EXPECT_EQ(history.get(0).second, StateBase_t::STATE); // the sixth was added with kind 0
    EXPECT_EQ(history.get(1).second, StateBase_t::STATECHART);
}

TEST_F(FileHistoryTest, AddingAListedPathMovesItToTheFrontWithItsNewKind)
{
    const QString a = fileIn(QStringLiteral("a")), b = fileIn(QStringLiteral("b")), c = fileIn(QStringLiteral("c"));
    history.add(a, 0);
    history.add(b, 0);
    history.add(c, 0);
    history.add(a, 1);
    // The order was c, b, a before the last add; a moves up from the back and the other two keep
    // their order.
    EXPECT_EQ(paths(), (QStringList{a, c, b}));
    EXPECT_EQ(history.get(0).second, StateBase_t::STATECHART);
}

TEST_F(FileHistoryTest, EveryAddMovesToTheFilesDirectory)
{
    const QString deep = fileIn(QStringLiteral("x/y"));
    history.add(deep, 0);
    // The current directory comes back with symbolic links resolved, so the expected path is made
    // canonical too.
    EXPECT_EQ(QDir::currentPath(), QDir(root.filePath(QStringLiteral("x/y"))).canonicalPath());

    // A relative path is taken against the directory current at that moment and kept as given.
    QDir(root.path()).mkpath(QStringLiteral("x/y/z"));
    history.add(QStringLiteral("z/q.tsn"), 1);
    EXPECT_EQ(QDir::currentPath(), QDir(root.filePath(QStringLiteral("x/y/z"))).canonicalPath());
    EXPECT_EQ(history.get(0).first, QStringLiteral("z/q.tsn"));
}

TEST_F(FileHistoryTest, InvalidEntriesChangeNothing)
{
    const QString kept = fileIn(QStringLiteral("kept"));
    history.add(kept, 0);
    const QString cwd = QDir::currentPath();
    // Each entry has a single fault: a kind other than 0 or 1, or a null path. The directory of
    // the other path exists, so a move into it would show in the current directory.
    const struct
    {
        QString path;
        int kind;
    } refused[] = {{fileIn(QStringLiteral("other")), 2}, {fileIn(QStringLiteral("other")), -1}, {QString(), 0}};
    for (const auto& entry : refused) {
        history.add(entry.path, entry.kind);
        EXPECT_EQ(paths(), QStringList{kept}) << entry.path.toStdString() << " " << entry.kind;
        EXPECT_EQ(QDir::currentPath(), cwd);
    }
}

TEST_F(FileHistoryTest, LookUpRemoveAndClear)
{
    const QString lower = fileIn(QStringLiteral("case"), QStringLiteral("prog.tsn"));
    const QString upper = fileIn(QStringLiteral("case"), QStringLiteral("Prog.tsn"));
    history.add(lower, 0);
    history.add(upper, 1);
    history.add(fileIn(QStringLiteral("third")), 0);
    EXPECT_EQ(history.count(), 3u) << "paths that differ in letter case are two entries";

    // The order is third, Prog.tsn, prog.tsn, so the upper-case path is at index 1.
    EXPECT_EQ(history.contains(upper) - history.begin(), 1);
    EXPECT_EQ(history.contains(QStringLiteral("/nowhere.tsn")), history.end());
    const FileHistory::Entry beyond = history.get(7);
    EXPECT_TRUE(beyond.first.isEmpty());
    EXPECT_EQ(beyond.second, StateBase_t::STATE);

    history.remove(upper);
    history.remove(QStringLiteral("/nowhere.tsn"));
    EXPECT_EQ(history.count(), 2u);
    EXPECT_EQ(history.contains(upper), history.end());
    history.clear();
    EXPECT_TRUE(history.isEmpty());
}

TEST_F(FileHistoryTest, OnlyNamedSheetsAreAdded)
{
    // The cast selects the overload that takes a sheet; a null one adds nothing.
    history.add(static_cast<const StateBase*>(nullptr));
    State sheet(1);
    sheet.setFileName(fileIn(QStringLiteral("s"), QStringLiteral("untitled.tsn")), true);
    history.add(&sheet);
    EXPECT_TRUE(history.isEmpty());

    sheet.setFileName(fileIn(QStringLiteral("s")), false);
    history.add(&sheet);
    ASSERT_EQ(history.count(), 1u);
    EXPECT_EQ(history.get(0), FileHistory::Entry(sheet.getFileName(), StateBase_t::STATE));
}

} // namespace
