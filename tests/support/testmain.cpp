#include "support/modal.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>

namespace {

// An answer arranged for a modal dialog belongs to its test: one whose dialog never came fails that
// test, and none is left to answer a dialog of the next test run in the same process.
class ModalAnswersEnd : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override { ModalAnswers::endOfTest(); }
};

// A home and a temporary folder of the process's own, gone when it ends. What the tests and the
// code they run write there (the file dialog's history, kept copies of saved programs, temporary
// files, what a script left when a test killed it) never reaches the folders of whoever runs the
// suite, and no test sees what another left. The temporary folder is open to every user as /tmp
// is, for the tests that play another user.
class OwnFolders
{
public:
    OwnFolders()
    {
        // A test process that a test started (a death test run again in a process of its own) works
        // in its starter's folders, which go when the starter ends: folders of its own would stay
        // behind whenever it ends without unwinding, as such a process does.
        if (const QByteArray given = qgetenv(STARTERSFOLDER); !given.isEmpty() && given == qgetenv("TMPDIR"))
            return;
        QByteArray base = parent() + "/tesview-XXXXXX";
        if (!::mkdtemp(base.data()) || ::chmod(base.constData(), 01777) != 0) {
            std::perror("tests: no folder of their own");
            std::exit(1);
        }
        m_base = base;
        const QByteArray home = base + "/home";
        if (::mkdir(home.constData(), 0700) != 0) {
            std::perror("tests: no home of their own");
            std::exit(1);
        }
        ::setenv("HOME", home.constData(), 1);
        ::setenv("TMPDIR", base.constData(), 1);
        ::setenv(STARTERSFOLDER, base.constData(), 1);
        // The configuration, data, cache and state folders follow the home.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            ::unsetenv(name);
    }
    ~OwnFolders()
    {
        if (!m_base.isEmpty())
            QDir(QFile::decodeName(m_base)).removeRecursively();
    }
    OwnFolders(const OwnFolders&) = delete;
    OwnFolders& operator=(const OwnFolders&) = delete;

private:
    static constexpr const char* STARTERSFOLDER = "TESVIEW_TEST_FOLDERS";

    // The caller's temporary folder, or /tmp where that path is too long for the sockets the tests
    // listen on in folders of their own inside: a socket's address holds at most 107 bytes, and a
    // test's folder (its executable's name and six characters) and a socket's name take 62.
    static QByteArray parent()
    {
        const QByteArray tmp = qgetenv("TMPDIR");
        return !tmp.isEmpty() && tmp.size() <= 24 ? tmp : QByteArray("/tmp");
    }

    QByteArray m_base;
};

} // namespace

// Every test executable shares this main: widgets, scenes and pixmaps need a QApplication,
// and tests never open windows on a real display.
int main(int argc, char** argv)
{
    const OwnFolders folders;
    // An executable may bring a screen of its own: the offscreen platform with a configuration.
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen:"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the application does: a write past a file-size limit fails instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalAnswersEnd);
    return RUN_ALL_TESTS();
}
