// The shared main's own folders, which every test process works in.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

bool marked(const QString& folder)
{
    QFile mark(QDir(folder).filePath(QStringLiteral("mark")));
    return mark.open(QIODevice::WriteOnly);
}

} // namespace

// A death test runs again in a process of its own, which ends without unwinding: folders of its own
// would stay behind it. It works in the folders of the process that started it.
TEST(OwnFolders, ADeathTestsProcessWorksInItsStartersFolders)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(marked(QDir::tempPath()) && marked(QDir::homePath()) ? 0 : 1), testing::ExitedWithCode(0),
                "");
    for (const QString& folder : {QDir::tempPath(), QDir::homePath()})
        EXPECT_TRUE(QFile::remove(QDir(folder).filePath(QStringLiteral("mark"))))
            << "no mark in " << folder.toStdString();
}
