#include "core/crossthreadpost.h"
#include "saveitemsdialog.h"
#include "support/windowfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const QString NOTAFILE = QStringLiteral("Not a regular file (a folder, pipe or device)");

mode_t typeOf(const QString& name)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(name).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// Reads from a FIFO, as someone outside would, once the window has stopped answering: a save that
// waits in its open of the FIFO goes on then, and the test fails instead of hanging.
class StuckWindowRescue
{
public:
    explicit StuckWindowRescue(const QString& fifo) : m_fifo(QFile::encodeName(fifo)), m_thread([this] { watch(); }) {}
    ~StuckWindowRescue()
    {
        {
            const std::lock_guard lock(m_state->mutex);
            m_state->done = true;
        }
        m_state->wake.notify_all();
        m_thread.join();
        if (m_reader.load() >= 0)
            ::close(m_reader.load());
    }
    StuckWindowRescue(const StuckWindowRescue&) = delete;
    StuckWindowRescue& operator=(const StuckWindowRescue&) = delete;

    bool wasNeeded() const { return m_reader.load() >= 0; }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable wake;
        bool done = false;
        int answers = 0;
    };

    // Asks the window's thread to answer, again and again; one question left unanswered for
    // seconds means the thread is held.
    void watch()
    {
        std::unique_lock lock(m_state->mutex);
        while (!m_state->done) {
            const int asked = m_state->answers;
            TesView::callAcrossThreads([state = m_state] {
                const std::lock_guard answer(state->mutex);
                ++state->answers;
                state->wake.notify_all();
            });
            const auto answered = [&] { return m_state->done || m_state->answers > asked; };
            if (!m_state->wake.wait_for(lock, std::chrono::seconds(5), answered)) {
                m_reader = ::open(m_fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                return;
            }
            m_state->wake.wait_for(lock, std::chrono::milliseconds(100), [&] { return m_state->done; });
        }
    }

    const QByteArray m_fifo;
    const std::shared_ptr<State> m_state = std::make_shared<State>();
    std::atomic<int> m_reader{-1};
    std::thread m_thread;
};

} // namespace

class SaveTargetTest : public WindowFixture
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // The warning boxes the window shows without blocking, joined, without their line breaks; closed
    // as they are read, and the window active again, as a window manager makes it.
    std::string takeWarnings() const
    {
        QStringList texts;
        for (QMessageBox* box : window->findChildren<QMessageBox*>()) {
            if (box->isVisible() && box->icon() == QMessageBox::Warning) {
                texts << box->text();
                box->close();
            }
        }
        EXPECT_TRUE(::showWindow(*window));
        return unbroken(texts.join("\n\n")).toStdString();
    }

    QTemporaryDir dir;
};

// The program's file was replaced by a FIFO or a device, or by a link to one. Ctrl+S and Save All
// refuse to write there, say why, and leave the program marked as edited; the node stays.
TEST_F(SaveTargetTest, SavingOntoAPipeOrADeviceSaysWhyAndLeavesTheProgramEdited)
{
    showWindow();
    State* s = newProgram();
    const QString name = path("program.tsn");
    s->setFileName(name, false);
    ASSERT_TRUE(window->save(s));
    s->setInfoText("edited");
    s->setEdited();
    const QByteArray fifo = QFile::encodeName(path("pipe")), device = QFile::encodeName(path("device"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);
    struct Target
    {
        const char* what;
        std::function<bool()> make;
        mode_t type;
    };
    std::vector<Target> targets = {
        {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(name).constData(), 0644) == 0; }, S_IFIFO},
        {"a link to a FIFO", [&] { return QFile::link("pipe", name); }, S_IFIFO},
    };
    // The same device as /dev/null, in a node of the test's own, where this user may make one.
    if (::mknod(device.constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0)
        targets.push_back({"a link to a device", [&] { return QFile::link("device", name); }, S_IFCHR});
    const std::string warning = unbroken("Could not save " + name + ":\n" + NOTAFILE).toStdString();
    // Save All first: the menu bar of the test platform stays closed once a shortcut's release
    // went to the window while the box held it.
    const std::pair<const char*, std::function<void()>> saves[] = {
        {"Save All",
         [&] {
             answerNextModal<SaveItemsDialog>([](QWidget* question) { clickButton(question, "Yes"); });
             chooseEntry({"File"}, "Save All");
         }},
        {"Ctrl+S", [&] { pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier); }},
    };
    for (const auto& [how, save] : saves) {
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(how) + " onto " + t.what);
            ASSERT_TRUE(QFile::remove(name));
            ASSERT_TRUE(t.make());
            save();
            EXPECT_EQ(takeWarnings(), warning);
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(shownTabs(*window), "program*");
            EXPECT_TRUE(s->isEdited());
            EXPECT_EQ(typeOf(name), t.type);
        }
    }
    EXPECT_EQ(typeOf(path("pipe")), mode_t(S_IFIFO));
}

// Save As onto a FIFO, or onto a link to one, answered Yes to "already exists": the window asks
// for another name at once, with the reason, where it used to wait until someone read the FIFO.
// Answered No, the program keeps its name, and its mark: a refused name is no save that failed.
TEST_F(SaveTargetTest, SaveAsOntoAPipeIsRefusedAtOnce)
{
    showWindow();
    const QString fifo = path("pipe.tsn");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link("pipe.tsn", path("link.tsn")));
    const std::pair<QString, bool> tries[] = {{fifo, true}, {path("link.tsn"), true}, {fifo, false}};
    for (const auto& [name, edit] : tries) {
        const QString& chosen = name;
        SCOPED_TRACE(chosen.toStdString() + (edit ? ", edited" : ", unchanged"));
        State* s = newProgram();
        if (edit)
            s->setEdited();
        QCoreApplication::sendPostedEvents();
        const std::string tabs = shownTabs(*window);
        const QString fileName = s->getFileName();
        QString refusal;
        answerNextModal<QFileDialog>([&](QWidget* files) {
            answerNextModal<QMessageBox>([&](QWidget* replace) {
                answerNextModal<QMessageBox>([&](QMessageBox* cannot) {
                    refusal = cannot->text();
                    clickButton(cannot, "No");
                });
                clickButton(replace, "Yes");
            });
            chooseFile(files, chosen);
        });
        {
            const StuckWindowRescue rescue(fifo);
            chooseEntry({"File"}, "Save As");
            EXPECT_FALSE(rescue.wasNeeded()) << "the window waited for a reader of the FIFO";
        }
        EXPECT_EQ(
            unbroken(refusal).toStdString(),
            unbroken("Can not write to " + chosen + ":\n" + NOTAFILE + "\n\nDo you want to choose a different filename?")
                .toStdString());
        EXPECT_EQ(typeOf(fifo), mode_t(S_IFIFO));
        EXPECT_EQ(s->getFileName().toStdString(), fileName.toStdString());
        EXPECT_EQ(s->isEdited(), edit);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(shownTabs(*window), tabs);
    }
}

// A pupil replaced the teacher's program by a link to the teacher's notes, in a sticky class folder
// and in one without the sticky bit. The teacher's Save As, Save All and Ctrl+S write neither
// through the link nor over it: they say why, and the program stays marked as edited.
TEST_F(SaveTargetTest, NoSaveFollowsALinkThatAnotherUserPlanted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play another user";
    constexpr uid_t PUPIL = 65534;
    showWindow();
    const QString notes = path("notes.txt");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("private notes") == 13);
    file.close();
    State* s = newProgram();
    const auto refusal = [](const QString& link) {
        return link + " is a symbolic link that belongs to another user; it is not followed for writing.";
    };
    // The menus first: the menu bar of the test platform stays closed once a shortcut's release
    // went to the window while the box held it.
    const std::pair<const char*, std::function<std::string(const QString&)>> saves[] = {
        {"Save As",
         [&](const QString& name) {
             QString said;
             answerNextModal<QFileDialog>([&](QWidget* files) {
                 answerNextModal<QMessageBox>([&](QWidget* replace) {
                     answerNextModal<QMessageBox>([&](QMessageBox* cannot) {
                         said = cannot->text();
                         clickButton(cannot, "No");
                     });
                     clickButton(replace, "Yes");
                 });
                 chooseFile(files, name);
             });
             chooseEntry({"File"}, "Save As");
             return unbroken(said).toStdString();
         }},
        {"Save All",
         [&](const QString&) {
             answerNextModal<SaveItemsDialog>([](QWidget* question) { clickButton(question, "Yes"); });
             chooseEntry({"File"}, "Save All");
             return takeWarnings();
         }},
        {"Ctrl+S",
         [&](const QString&) {
             pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier);
             return takeWarnings();
         }},
    };
    for (const auto& [how, save] : saves) {
        for (const mode_t mode : {01777, 02775}) {
            SCOPED_TRACE(how + (" in a folder of mode " + QString::number(mode, 8)).toStdString());
            const QString folder = path(how + QString::number(mode, 8)), name = folder + "/program.tsn";
            ASSERT_TRUE(QDir().mkdir(folder));
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0);
            s->setFileName(name, false);
            ASSERT_TRUE(window->save(s));
            s->setInfoText("edited");
            s->setEdited();
            // Save As is given another name, which the pupil has taken; the others save the
            // program's own name, which the pupil has replaced.
            const bool saveAs = how == std::string("Save As");
            const QString link = saveAs ? folder + "/lesson.tsn" : name;
            ASSERT_TRUE(saveAs || QFile::remove(name));
            ASSERT_TRUE(QFile::link(notes, link));
            ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), PUPIL, PUPIL), 0);

            const QString expected = saveAs
                ? "Can not write to " + link + ":\n" + refusal(link) + "\n\nDo you want to choose a different filename?"
                : "Could not save " + link + ":\n" + refusal(link);
            EXPECT_EQ(save(link), unbroken(expected).toStdString());
            QCoreApplication::sendPostedEvents();
            EXPECT_TRUE(s->isEdited());
            QFile after(notes);
            EXPECT_TRUE(after.open(QIODevice::ReadOnly));
            EXPECT_EQ(after.readAll(), "private notes");
            struct stat st = {};
            EXPECT_TRUE(::lstat(QFile::encodeName(link).constData(), &st) == 0 && S_ISLNK(st.st_mode));
        }
    }
}
