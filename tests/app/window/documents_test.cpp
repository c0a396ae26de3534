#include "core/copyname.h"
#include "core/descriptor.h"
#include "exitstatus.h"
#include "filehistory.h"
#include "saveitemsdialog.h"
#include "singleinstance.h"
#include "startup.h"
#include "support/callstop.h"
#include "support/controls.h"
#include "support/drawntext.h"
#include "support/fileidentity.h"
#include "support/filesizelimit.h"
#include "support/refusedfiles.h"
#include "support/shownwindow.h"
#include "support/windowfixture.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <thread>

#include <unistd.h>

class DocumentTest : public HistoryWindowFixture
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // The warning boxes the window shows without blocking; closed as they are read.
    QStringList takeWarnings() const
    {
        QStringList texts;
        for (QMessageBox* box : window->findChildren<QMessageBox*>()) {
            if (box->isVisible() && box->icon() == QMessageBox::Warning) {
                texts << box->text();
                box->close();
            }
        }
        return texts;
    }

    // A program written to name and opened with File > Open, and edited there where edit says so; null
    // where none opened.
    StateBase* opened(const QString& name, const QByteArray& contents, bool edit)
    {
        write(name, contents);
        answerNextModal<QFileDialog>([this, name](QFileDialog* files) { chooseFile(files, path(name)); });
        chooseEntry({"File"}, "Open");
        StateBase* s = window->currentSheet();
        if (s && edit) {
            s->setInfoText("edited");
            s->setEdited();
        }
        return s;
    }

    QTemporaryDir dir;
};

TEST_F(DocumentTest, SaveAsAppendsTheExtensionAndSaves)
{
    State* s = newProgram();
    answerNextModal([this](QWidget* d) { chooseFile(d, path("first")); });
    ASSERT_TRUE(window->saveAs(s));
    EXPECT_EQ(s->getFileName(), path("first.tsn"));
    EXPECT_TRUE(QFile::exists(path("first.tsn")));
    EXPECT_FALSE(s->isEdited());
    EXPECT_EQ(history.get(0).first, path("first.tsn"));

    answerNextModal([this](QWidget* d) { chooseFile(d, path("second.xml")); });
    ASSERT_TRUE(window->saveAs(s));
    EXPECT_EQ(s->getFileName(), path("second.xml.tsn"));
}

TEST_F(DocumentTest, SaveAsOntoAnOpenProgramIsRefused)
{
    State* a = newProgram();
    State* b = newProgram();
    a->setFileName(path("a.tsn"), false);
    ASSERT_TRUE(window->save(a));
    const QByteArray before = read("a.tsn");
    QString refusal;
    answerNextModal<QFileDialog>([this, &refusal](QWidget* d) {
        answerNextModal<QMessageBox>([&refusal](QWidget* replace) {
            clickButton(replace, "Yes");
            answerNextModal<QMessageBox>([&refusal](QMessageBox* inUse) {
                refusal = inUse->text();
                clickButton(inUse, "OK");
            });
        });
        chooseFile(d, path("a.tsn"));
    });
    EXPECT_FALSE(window->saveAs(b));
    EXPECT_EQ(refusal, "File is currently in use and cannot be overwritten.");
    EXPECT_EQ(read("a.tsn"), before);
}

TEST_F(DocumentTest, ExistingFileQuestionNoReturnsToTheDialog)
{
    State* s = newProgram();
    write("taken.tsn", "old");
    int dialogs = 0;
    std::function<void(QFileDialog*)> answer = [&](QFileDialog* d) {
        ++dialogs;
        if (dialogs == 1) {
            answerNextModal<QMessageBox>([&](QWidget* box) {
                clickButton(box, "No");
                answerNextModal<QFileDialog>(answer);
            });
            chooseFile(d, path("taken.tsn"));
        } else {
            clickButton(d, "Cancel");
        }
    };
    answerNextModal<QFileDialog>(answer);
    EXPECT_FALSE(window->saveAs(s));
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(read("taken.tsn"), "old");
}

TEST_F(DocumentTest, LoadOpenAndHistory)
{
    showWindow();
    State* s = newProgram();
    s->setFileName(path("prog.tsn"), false);
    ASSERT_TRUE(window->save(s));
    ASSERT_TRUE(closeByMenu(s));
    EXPECT_EQ(window->load(path("prog.tsn")), 0);
    StateBase* loaded = window->currentSheet();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getFileName(), path("prog.tsn"));
    EXPECT_EQ(window->load(path("prog.tsn")), 0); // already open: its tab only
    EXPECT_EQ(window->stateManager()->stateBaseList().size(), 1);

    write("bad.tsn", "<model type=\"other\"/>");
    history.add(path("bad.tsn"), 0);
    const unsigned entries = history.count();
    EXPECT_EQ(window->load(path("bad.tsn")), -1);
    EXPECT_EQ(history.count(), entries - 1); // a file that fails to load leaves the history

    QDir::setCurrent(dir.path());
    QDir().mkdir("sub");
    QFile::copy(path("prog.tsn"), path("sub/other.tsn"));
    window->open("sub/other.tsn"); // relative names are made absolute where they enter
    EXPECT_EQ(window->currentSheet()->getFileName(), path("sub/other.tsn"));
    window->open(path("sub/missing.tsn"));
    window->open(path("prog.xml"));
    EXPECT_EQ(window->stateManager()->stateBaseList().size(), 2);
}

TEST_F(DocumentTest, CloseQuestions)
{
    struct Case
    {
        const char* button;
        bool closed;
        bool saved;
    };
    const Case cases[] = {{"Yes", true, true}, {"No", true, false}, {"Cancel", false, false}, {nullptr, false, false}};
    int n = 0;
    showWindow();
    for (const Case& c : cases) {
        State* s = newProgram();
        const QString name = path(QString("p%1.tsn").arg(n++));
        s->setFileName(name, false);
        s->setEdited();
        answerNextModal<SaveItemsDialog>([&c](QWidget* d) {
            if (c.button)
                clickButton(d, c.button);
            else
                pressKey(d, Qt::Key_Escape); // Escape means Cancel
        });
        EXPECT_EQ(closeByMenu(s), c.closed) << (c.button ? c.button : "Escape");
        EXPECT_EQ(QFile::exists(name), c.saved) << (c.button ? c.button : "Escape");
    }
}

TEST_F(DocumentTest, FailedSaveKeepsTheOldFileAndTheProgramOpen)
{
    showWindow();
    State* s = newProgram();
    s->setFileName(path("keep.tsn"), false);
    ASSERT_TRUE(window->save(s));
    const QByteArray before = read("keep.tsn");
    s->setEdited();
    // The directory disappears under the program: the save must fail and change nothing.
    const QString moved = dir.path() + "-moved";
    ASSERT_TRUE(QDir().rename(dir.path(), moved));
    answerNextModal([](QWidget* d) { clickButton(d, "Yes"); });
    EXPECT_FALSE(closeByMenu(s));
    EXPECT_TRUE(s->isEdited());
    QDir().rename(moved, dir.path());
    EXPECT_EQ(read("keep.tsn"), before);
    const QStringList warnings = takeWarnings();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(unbroken(warnings.first()).startsWith("Could not save " + path("keep.tsn")))
        << qPrintable(warnings.first());
}

// Save As of a program opened from NAME.tsn fails, the disk being full: the program carries the
// name it was being saved as, marked changed, also where nothing in it was changed, so every later
// Save tries that name again and the quit asks about it; NAME.tsn, which the person meant to keep as
// it was, is never written.
TEST_F(DocumentTest, AFailedSaveAsKeepsTheNewNameAndLeavesTheOriginalAlone)
{
    showWindow();
    const QByteArray original = "<model type=\"state\" sizex=\"1000\" sizey=\"700\"/>\n";
    for (const bool edit : {true, false}) {
        const QString name = edit ? "edited" : "unchanged", other = name + "2";
        SCOPED_TRACE(name.toStdString());
        StateBase* program = opened(name + ".tsn", original, edit);
        ASSERT_NE(program, nullptr);
        {
            const FileSizeLimit full(16);
            answerNextModal<QFileDialog>([&](QWidget* d) { chooseFile(d, path(other + ".tsn")); });
            chooseEntry({"File"}, "Save As");
            for (const char* then : {"after Save As", "after Save"}) {
                SCOPED_TRACE(then);
                const QStringList warnings = takeWarnings();
                ASSERT_EQ(warnings.size(), 1);
                EXPECT_TRUE(unbroken(warnings.first()).startsWith("Could not save " + path(other + ".tsn")))
                    << qPrintable(warnings.first());
                QCoreApplication::sendPostedEvents();
                EXPECT_EQ(shownTabs(*window), other.toStdString() + "*");
                EXPECT_EQ(shownWindowMenu(*window), "&1 " + other.toStdString() + "*");
                EXPECT_EQ(read(name + ".tsn"), original);
                pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier);
            }
            takeWarnings();
            QStringList asked;
            PendingAnswer question = answerNextModal<SaveItemsDialog>([&asked](QWidget* d) {
                auto* table = d->findChild<QTableWidget*>();
                for (int row = 0; table && row < table->rowCount(); ++row)
                    asked << table->item(row, 1)->text();
                clickButton(d, "Cancel");
            });
            pressOnWindow(*window, Qt::Key_Q, Qt::ControlModifier);
            EXPECT_TRUE(question.answered()) << "the quit asked nothing";
            EXPECT_EQ(asked, QStringList{other});
        }
        pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(takeWarnings(), QStringList());
        EXPECT_EQ(read(other + ".tsn").contains("edited"), edit);
        EXPECT_EQ(read(name + ".tsn"), original);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(shownTabs(*window), other.toStdString());
        ASSERT_TRUE(closeByMenu(program));
    }
}

// The same, where the system answers the save's rename so: the disk is full, the rename's answer is
// lost on the way (a share whose daemon ended), or the rename is made and the folder then fails to
// reach the disk. Saved or not, the program carries the new name and is marked changed, also where
// nothing in it was, its next Save tries that name again, and m.tsn is never written. Each in a
// process of its own, whose calls stay answered so.
TEST_F(DocumentTest, ASaveAsThatFailsOrCannotTellKeepsTheNewName)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The call by which the save renames its new file into place.
#ifdef __NR_renameat
    const int rename = __NR_renameat;
#else
    const int rename = __NR_renameat2;
#endif
    const struct
    {
        const char* what;
        int renameError;
        int folderSyncError; // of the first sync after a rename made
        const char* said;
        bool edit;
    } cases[] = {
        {"disk full", ENOSPC, 0, "Could not save ", true},
        {"answer lost", ECONNABORTED, 0, "Whether ", true},
        {"made, then an I/O error", 0, EIO, "Whether ", true},
        {"disk full, nothing changed", ENOSPC, 0, "Could not save ", false},
        {"made, then an I/O error, nothing changed", 0, EIO, "Whether ", false},
    };
    const QByteArray original = "<model type=\"state\" sizex=\"1000\" sizey=\"700\"/>\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // In the child alone: its failures, printed there, end it with 1.
        const auto saveAsAndSave = [&] {
            showWindow();
            ASSERT_NE(opened("m.tsn", original, c.edit), nullptr);
            auto renamed = std::make_shared<std::atomic<bool>>(false);
            ASSERT_TRUE(answerCalls({{rename}, {__NR_fsync}}, [renamed, c, rename](int, const seccomp_notif& call) {
                if (int(call.data.nr) == rename) {
                    *renamed = c.renameError == 0;
                    return c.renameError;
                }
                return renamed->exchange(false) ? c.folderSyncError : 0;
            }));
            answerNextModal<QFileDialog>([this](QWidget* d) { chooseFile(d, path("other.tsn")); });
            chooseEntry({"File"}, "Save As");
            for (const char* then : {"after Save As", "after Save"}) {
                SCOPED_TRACE(then);
                const QStringList warnings = takeWarnings();
                ASSERT_EQ(warnings.size(), 1);
                EXPECT_TRUE(unbroken(warnings.first()).startsWith(c.said + path("other.tsn")))
                    << qPrintable(warnings.first());
                QCoreApplication::sendPostedEvents();
                EXPECT_EQ(shownTabs(*window), "other*");
                EXPECT_EQ(read("m.tsn"), original);
                pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier);
            }
        };
        EXPECT_EXIT(
            {
                saveAsAndSave();
                std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
            },
            testing::ExitedWithCode(0), "");
    }
}

// A save of a program of two names, made over the file itself, fails at its first write to it, the
// stick being full: the message names the copy of the old program in the data folder and says how
// to get the program back; so followed, the copy opens as the old program. Once the program cannot be
// opened, its load error names the copy and says the same. In a process of its own, whose write
// stays answered so.
TEST_F(DocumentTest, TheMessagesThatNameACopySayHowToGetTheProgramBack)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString advice = "To get the program back, copy it to a name ending in .tsn and open that.";
    // In the child alone: its failures, printed there, end it with 1.
    const auto cutAndFollowed = [&] {
        const QString data = path("data");
        ASSERT_EQ(::setenv("XDG_DATA_HOME", QFile::encodeName(data).constData(), 1), 0);
        showWindow();
        StateBase* program = opened(
            "m.tsn", "<model type=\"state\" sizex=\"1000\" sizey=\"700\"><info>the old program</info></model>\n", true);
        ASSERT_NE(program, nullptr);
        ASSERT_EQ(::link(QFile::encodeName(path("m.tsn")).constData(), QFile::encodeName(path("n.tsn")).constData()),
                  0);
        const QByteArray file = identityOf(path("m.tsn"));
        auto failed = std::make_shared<std::atomic<bool>>(false);
        ASSERT_TRUE(answerCalls({{__NR_write}}, [file, failed](int, const seccomp_notif& call) {
            return identityOf(qulonglong(call.data.args[0])) == file && !failed->exchange(true) ? ENOSPC : 0;
        }));
        pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier);
        const QString backups = data + "/TesView/backups/";
        const QStringList copies = QDir(backups).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(copies.size(), 1);
        const QString copy = backups + copies.first();
        EXPECT_EQ(unbroken(takeWarnings().join('|')),
                  unbroken("Could not save " + path("m.tsn") + ":\n" + qt_error_string(ENOSPC)
                           + ". The file's old contents are kept in " + copy
                           + ".\n\nTo get the old program back, copy it to a name ending in .tsn and open that."));
        answerNextModal<SaveItemsDialog>([](QWidget* question) { clickButton(question, "No"); });
        ASSERT_TRUE(closeByMenu(program));

        ASSERT_TRUE(QFile::copy(copy, path("back.tsn")));
        answerNextModal<QFileDialog>([this](QFileDialog* files) { chooseFile(files, path("back.tsn")); });
        chooseEntry({"File"}, "Open");
        const StateBase* back = window->stateManager()->find(path("back.tsn"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->infoText(), "the old program");

        write("m.tsn", "<model type=\"state\"><node");
        answerNextModal<QFileDialog>([this](QFileDialog* files) { chooseFile(files, path("m.tsn")); });
        chooseEntry({"File"}, "Open");
        const QStringList broken = takeWarnings();
        ASSERT_EQ(broken.size(), 1);
        EXPECT_TRUE(unbroken(broken.first()).endsWith("kept in:" + copy + advice)) << broken.first().toStdString();
    };
    EXPECT_EXIT(
        {
            cutAndFollowed();
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

// A net that names a missing block is left out, the load goes on, and the warning says how many, in
// the language in force: the file's name shows as written even where it holds a message's place
// marks, and the count keeps its own place.
TEST_F(DocumentTest, DroppedNetsAreReportedWithoutHoldingUpTheLoad)
{
    showWindow();
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(TESVIEW_BIN_DIR "/../translations/de.qm")));
    const struct
    {
        const char* name;
        QTranslator* catalogue; // null: the program's own English
        const char* before;
        const char* after;
    } cases[] = {
        {"nets.tsn", nullptr, "Loading ", " left out 1 of its nets:"},
        {"drop%1 x%2.tsn", nullptr, "Loading ", " left out 1 of its nets:"},
        {"drop%1 x%2 de.tsn", &german, "Beim Laden von ", " wurden 1 seiner Netze ausgelassen:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name,
              "<model type=\"state\"><net id=\"1\"><slot nodeid=\"5\" channel=\"0\" position=\"2\" id=\"1\"/>"
              "<slot nodeid=\"6\" channel=\"0\" position=\"1\" id=\"2\"/></net></model>");
        if (c.catalogue)
            QCoreApplication::installTranslator(c.catalogue);
        answerNextModal<QFileDialog>([this, &c](QFileDialog* files) { chooseFile(files, path(c.name)); });
        chooseEntry({"File"}, "Open");
        if (c.catalogue)
            QCoreApplication::removeTranslator(c.catalogue);
        ASSERT_NE(window->currentSheet(), nullptr);
        EXPECT_EQ(window->currentSheet()->getFileName(), path(c.name));
        const QStringList warnings = takeWarnings();
        ASSERT_EQ(warnings.size(), 1);
        const QString expected = QLatin1String(c.before) + path(c.name) + QLatin1String(c.after);
        EXPECT_TRUE(unbroken(warnings.first()).startsWith(expected)) << warnings.first().toStdString();
    }
}

// Programs whose names share a start longer than the save question's column: each row shows its
// name's start and end, and resting the pointer on it shows the whole name.
TEST_F(DocumentTest, TheSaveQuestionTellsApartNamesThatShareALongStart)
{
    showWindow(QSize(420, 400));
    const QString start(77, QLatin1Char('A'));
    const QStringList names{start + "one", start + "two"};
    for (const QString& name : names) {
        State* program = newProgram();
        program->setFileName(path(name + ".tsn"), false);
        program->setEdited();
    }
    QStringList rows;
    QStringList tips;
    PendingAnswer answer = answerNextModal<SaveItemsDialog>([this, &rows, &tips](QWidget* question) {
        auto* table = question->findChild<QTableWidget*>();
        // Dragged beside the window: the test platform gives the pointer to the window that was
        // shown first wherever the two overlap, whichever lies on top.
        question->move(window->frameGeometry().topRight() + QPoint(1, 0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !question->frameGeometry().intersects(window->frameGeometry()); }));
        EXPECT_TRUE(question->screen()->geometry().contains(question->frameGeometry()));
        if (!activateDialog(question))
            return;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QRect cell = table->visualItemRect(table->item(row, 1));
            QString drawn;
            for (const PaintedText& run : paintedTexts(*table->viewport())) {
                if (cell.contains(run.area.center().toPoint()))
                    drawn += run.text;
            }
            rows << drawn;
            tips << toolTipAt(table->viewport(), cell.center()).remove(QLatin1Char('\n'));
        }
        clickButton(question, "Cancel");
    });
    pressOnWindow(*window, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(answer.answered());
    ASSERT_EQ(rows.size(), 2);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const QString& shown = rows.at(row);
        const qsizetype cut = shown.indexOf(QChar(0x2026));
        EXPECT_TRUE(cut > 0 && tips.at(row).startsWith(shown.left(cut)) && tips.at(row).endsWith(shown.mid(cut + 1))
                    && names.contains(tips.at(row)) && shown.endsWith(tips.at(row).right(3)))
            << "shown \"" << shown.toStdString() << "\", tooltip \"" << tips.at(row).toStdString() << "\"";
    }
    EXPECT_NE(tips.first(), tips.last());
}

TEST_F(DocumentTest, KioskModeNeverWrites)
{
    State* s = newProgram();
    s->setFileName(path("kiosk.tsn"), false);
    s->setEdited();
    TesView::isKiosk = true;
    EXPECT_TRUE(window->save());
    EXPECT_FALSE(window->save(s));
    EXPECT_FALSE(window->saveAll());
    TesView::isKiosk = false;
    EXPECT_FALSE(QFile::exists(path("kiosk.tsn")));
}

// A file chosen in the Open dialog or in the recent-files list that does not load says so, and
// names the copy of its earlier contents that a save cut short left beside it (not that of a file
// whose name merely begins alike), also where it is opened by another of its names, as made of the
// name it was made under; one that is gone says so as it leaves the list.
TEST_F(DocumentTest, FilesThatDoNotLoadSaySo)
{
    showWindow();
    write("broken.tsn", "<model type=\"state\"><node");
    // As a save names the copy it keeps of that file's old contents.
    const Descriptor file(::open(QFile::encodeName(path("broken.tsn")).constData(), O_RDONLY | O_CLOEXEC));
    const QString copy = QFile::decodeName(CopyName::randomName("broken.tsn", CopyName::identityOf(file.get())));
    write(copy, "<model type=\"state\"/>");
    write("broken.tsn2.tesview-backup-7q1", "<model type=\"state\"/>");

    QToolButton* open = nullptr;
    for (QToolButton* b : window->toolbar()->findChildren<QToolButton*>()) {
        if (b->text() == "Open file")
            open = b;
    }
    ASSERT_NE(open, nullptr);
    answerNextModal([this](QWidget* d) { chooseFile(d, path("broken.tsn")); });
    QTest::mouseClick(open, Qt::LeftButton);
    const QStringList broken = takeWarnings();
    ASSERT_EQ(broken.size(), 1);
    EXPECT_TRUE(unbroken(broken.first()).startsWith("Error loading " + path("broken.tsn") + ": Line 1: "))
        << broken.first().toStdString();
    EXPECT_TRUE(broken.first().contains("\n\nCopies of the file's earlier contents are kept in:\n"));
    const QString advice = "To get the program back, copy it to a name ending in .tsn and open that.";
    EXPECT_TRUE(unbroken(broken.first()).endsWith("kept in:" + path(copy) + advice)) << broken.first().toStdString();
    // The same file by another of its names.
    ASSERT_EQ(
        ::link(QFile::encodeName(path("broken.tsn")).constData(), QFile::encodeName(path("other.tsn")).constData()), 0);
    answerNextModal([this](QWidget* d) { chooseFile(d, path("other.tsn")); });
    QTest::mouseClick(open, Qt::LeftButton);
    const QStringList other = takeWarnings();
    ASSERT_EQ(other.size(), 1);
    EXPECT_TRUE(
        unbroken(other.first()).endsWith("kept in:" + path(copy) + " (made of " + path("broken.tsn") + ")" + advice))
        << other.first().toStdString();

    history.add(path("gone.tsn"), 0);
    QMenu* recent = openMenu({"File", "Recent Files"});
    ASSERT_NE(recent, nullptr);
    ASSERT_FALSE(recent->actions().isEmpty());
    clickEntry(recent, entryName(recent->actions().first())); // the first entry: the newest
    // The reason the file system gives follows the name.
    const QStringList gone = takeWarnings();
    ASSERT_EQ(gone.size(), 1);
    EXPECT_TRUE(unbroken(gone.first()).startsWith("Error loading " + path("gone.tsn") + ": "))
        << gone.first().toStdString();
    for (unsigned i = 0; i < history.count(); ++i)
        EXPECT_NE(history.get(i).first, path("gone.tsn"));
    EXPECT_TRUE(window->stateManager()->isEmpty());
}

// A file the user opens that does not load says why after its name: the missing program's file,
// the parser's line and words, the limit that was passed.
TEST_F(DocumentTest, EveryRefusalSaysWhy)
{
    ASSERT_TRUE(writeRefusedFiles(dir.path()));
    showWindow();
    QToolButton* open = nullptr;
    for (QToolButton* b : window->toolbar()->findChildren<QToolButton*>()) {
        if (b->text() == "Open file")
            open = b;
    }
    ASSERT_NE(open, nullptr);
    for (const RefusedFile& f : refusedFiles()) {
        SCOPED_TRACE(f.name.toStdString());
        const QString name = path(f.name);
        answerNextModal([name](QWidget* d) { chooseFile(d, name); });
        QTest::mouseClick(open, Qt::LeftButton);
        const QStringList warnings = takeWarnings();
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(unbroken(warnings.first()).startsWith("Error loading " + name + ": "))
            << warnings.first().toStdString();
        for (const QString& words : f.reasonSays)
            EXPECT_TRUE(unbroken(warnings.first()).contains(unbroken(words))) << warnings.first().toStdString();
        EXPECT_TRUE(window->stateManager()->isEmpty());
    }
}

// A later start hands its files to the running window and ends: a file there that cannot be
// opened says why in the window's box, as on a first start, and the others open.
TEST_F(DocumentTest, FilesALaterStartHandsOverSayWhyTheyCannotBeOpened)
{
    QTemporaryDir sockets;
    ASSERT_TRUE(sockets.isValid());
    SingleInstance running(QStringLiteral("Hand-over test"), sockets.path());
    ASSERT_EQ(running.listen(), SingleInstance::ListenResult::Listening);
    receiveLaterStarts(*window, running);
    ASSERT_NO_FATAL_FAILURE(showWindow());
    write("here.tsn", "<model type=\"state\" sizex=\"1000\" sizey=\"700\"/>\n");
    ASSERT_TRUE(QFile::link(path("loop.tsn"), path("loop.tsn")));

    std::atomic<bool> done{false};
    std::optional<int> status;
    std::thread later([&] {
        SingleInstance start(QStringLiteral("Hand-over test"), sockets.path());
        status = handOverToRunningInstance(start, {path("gone.tsn"), path("loop.tsn"), path("here.tsn")});
        done = true;
    });
    const bool ended = TestWait::waitFor([&] { return done.load(); });
    later.join();
    ASSERT_TRUE(ended);
    EXPECT_EQ(status, std::optional<int>(ExitStatus::Normal));

    ASSERT_TRUE(TestWait::waitFor([&] { return window->stateManager()->find(path("here.tsn")) != nullptr; }));
    EXPECT_EQ(window->currentSheet(), window->stateManager()->find(path("here.tsn")));
    QStringList warnings;
    for (const QString& warning : takeWarnings())
        warnings << unbroken(warning);
    warnings.sort();
    EXPECT_EQ(warnings,
              (QStringList{"Error loading " + path("gone.tsn") + ": " + qt_error_string(ENOENT),
                           "Error loading " + path("loop.tsn") + ": " + qt_error_string(ELOOP)}));
}
