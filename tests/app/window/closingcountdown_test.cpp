// The idle close's countdown: one at a time, as long as it can count, shutting nothing out (a running
// program can always be stopped), and nothing shuts it out: its Cancel answers it by mouse and keys
// over any dialog left open.
#include "idlewindow.h"
#include "resolvecollisionsdialog.h"
#include "saveitemsdialog.h"
#include "toolbar.h"
#include "toolbarbutton.h"

#include "sheet/state.h"
#include "stateview.h"
#include "support/menus.h"
#include "support/modal.h"
#include "support/onscreen.h"
#include "support/waitfor.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

// 429496730 seconds are 4294967300 ticks of the countdown, which wrapped round to 4: the window
// closed 0.4 s after the countdown appeared. The idle time may end again while the countdown runs
// (the pointer passed over the window, nobody pressed Cancel): that opened a second countdown over
// the first, the first stood still where it was, and Cancel ended only the second while the first's
// timer went on to the close. The idle time is an hour, so it ends only where the test ends it.
TEST(ClosingCountdown, TooLongToCountRunsAsTheLongest)
{
    IdleWindow idleWindow(429496730);
    KeyFilter& keys = idleWindow.keys;
    MainWindow& window = idleWindow.window;
    window.show();
    ASSERT_TRUE(TestWait::windowExposed(&window));
    QSignalSpy idle(&keys, &KeyFilter::timeout1Reached);
    const auto idleTimeOver = [&] {
        const qsizetype before = idle.count();
        keys.inactivityTimer()->start(1);
        return TestWait::waitFor([&] { return idle.count() > before; });
    };
    const auto shownCountdowns = [&] {
        QList<QProgressDialog*> shown;
        for (QProgressDialog* d : window.findChildren<QProgressDialog*>())
            if (d->isVisible())
                shown.append(d);
        return shown;
    };
    const QList<QTimer*> timersBefore = window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly);

    ASSERT_TRUE(idleTimeOver());
    ASSERT_TRUE(TestWait::waitFor([&] { return shownCountdowns().size() == 1; }));
    QPointer<QProgressDialog> countdown = shownCountdowns().constFirst();
    EXPECT_EQ(countdown->maximum(), INT_MAX);

    // The pointer passes over the countdown, the one window that takes input while it runs; a move
    // onto the point where it already is is no input.
    QWindow* over = countdown->windowHandle();
    QTest::mouseMove(over, countdown->rect().center());
    QTest::mouseMove(over, countdown->rect().center() + QPoint(10, 10));
    ASSERT_EQ(keys.inactivityTimer()->interval(), 3600 * 1000) << "the move began the idle time anew";
    ASSERT_TRUE(idleTimeOver());
    EXPECT_EQ(window.findChildren<QProgressDialog*>().size(), 1) << "one countdown at a time";

    // Past the ticks the wrapped length had: the countdown goes on and the window stays.
    EXPECT_TRUE(TestWait::waitFor([&] { return !countdown || countdown->value() >= 6; }))
        << "the countdown stood at " << (countdown ? countdown->value() : -1);
    EXPECT_TRUE(countdown);
    EXPECT_TRUE(window.isVisible());

    QList<QPointer<QTimer>> countdownTimers;
    for (QTimer* t : window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        if (!timersBefore.contains(t))
            countdownTimers.append(t);
    QList<QPointer<QProgressDialog>> shown;
    for (QProgressDialog* d : shownCountdowns())
        shown.append(d);
    for (const QPointer<QProgressDialog>& d : shown)
        if (d && d->isVisible())
            clickButton(d, QStringLiteral("Cancel"));
    EXPECT_TRUE(TestWait::waitFor([&] { return window.findChildren<QProgressDialog*>().isEmpty(); }))
        << "a countdown is left after Cancel";
    EXPECT_TRUE(std::none_of(countdownTimers.cbegin(), countdownTimers.cend(), [](const QPointer<QTimer>& t) {
        return t && t->isActive();
    })) << "a countdown still runs to the close after Cancel";
    EXPECT_TRUE(window.isVisible());

    // Cancel ends this countdown, not the idle close: the next idle time counts down again.
    ASSERT_TRUE(idleTimeOver());
    EXPECT_TRUE(TestWait::waitFor([&] { return shownCountdowns().size() == 1; }));
}

// The countdown made modal, to take its Cancel over a dialog, shut the window out too: a click on
// Stop did nothing, and the program ran on until Cancel. Ctrl+Space, which stops every program,
// pressed Cancel where the countdown had the keys: the countdown ended and the program ran on.
// Either way the program stops and the countdown goes on, over a dialog too.
TEST(ClosingCountdown, AProgramStopsWhileItShows)
{
    const struct
    {
        const char* what;
        bool key;         // Ctrl+Space where the keys are, else a click on Stop
        bool overADialog; // File > Open is open
    } cases[] = {
        {"Stop on the toolbar", false, false},
        {"Ctrl+Space", true, false},
        {"Ctrl+Space over File > Open", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IdleWindow idle(3600);
        idle.window.resize(800, 600);
        idle.window.show();
        ASSERT_TRUE(TestWait::windowExposed(&idle.window));
        idle.timersBefore = idle.window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        idle.window.newState();
        StateBase* program = idle.window.currentSheet();
        Toolbar* bar = idle.window.toolbar();
        ASSERT_TRUE(clickLands(bar->startButton()));
        ASSERT_TRUE(program->running());

        const auto stopWhileItShows = [&] {
            QProgressDialog* countdown = idle.countdown();
            ASSERT_TRUE(countdown) << "no countdown came";
            if (c.key) {
                ASSERT_TRUE(TestWait::waitFor([&] {
                    return QGuiApplication::focusWindow() == countdown->windowHandle();
                })) << "the countdown has not the keys";
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Space, Qt::ControlModifier);
            } else {
                EXPECT_TRUE(clickLands(bar->stopButton()));
            }
            EXPECT_FALSE(program->running()) << "the program ran on under the countdown";
            EXPECT_TRUE(idle.counting()) << "the countdown ended";
            if (countdown->isVisible()) {
                EXPECT_TRUE(clickLands(shownButton(countdown, "Cancel")));
            }
            EXPECT_FALSE(idle.counting());
        };
        if (!c.overADialog) {
            stopWhileItShows();
            continue;
        }
        PendingAnswer answered = answerNextModal<QFileDialog>([&](QFileDialog* files) {
            stopWhileItShows();
            pressKey(files, Qt::Key_Escape);
        });
        chooseEntry(idle.window, {"File"}, "Open");
        EXPECT_TRUE(TestWait::waitFor([&] { return answered.answered(); })) << "no dialog came";
    }
}

// A dialog left open shuts every other window out of the mouse and the keys: Cancel took no click,
// and the window closed at the deadline whatever the person did. Over each dialog, in either language,
// and whichever came first, the countdown comes in front with the keys; a click on Cancel, Escape or
// Return ends it, and the dialog stays as the person left it. The first case is English, so the
// blocks' names are built in English, as the tests after this one expect them.
TEST(ClosingCountdown, CancelEndsItOverAnOpenDialog)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(TESVIEW_BIN_DIR "/../translations/de.qm")));
    QTemporaryDir dir;
    const QString notAProgram = dir.filePath("notes.tsn");
    QFile notes(notAProgram);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly) && notes.write("shopping list") > 0);
    notes.close();
    enum class Answer { Click, Escape, Return };
    const struct
    {
        const char* what;
        QTranslator* catalogue; // null: the program's own English
        QStringList menu;
        QString entry;
        QString cancel;
        Answer answer;
        bool edited = false;           // an edited program is open
        bool fileWithAMessage = false; // a file is opened that gives a message
        bool countdownFirst = false;   // the dialog is opened while the countdown shows
    } cases[] = {
        {"File > Open", nullptr, {"File"}, "Open", "Cancel", Answer::Click},
        {"File > Save As", nullptr, {"File"}, "Save As", "Cancel", Answer::Escape, true},
        {"Extras > Options", nullptr, {"Extras"}, "Options", "Cancel", Answer::Return},
        {"Help > About", nullptr, {"Help"}, "About", "Cancel", Answer::Click},
        {"the save question", nullptr, {"File"}, "Close", "Cancel", Answer::Escape, true},
        {"a message", nullptr, {"File"}, "Open", "Cancel", Answer::Return, false, true},
        {"File > Open after the countdown", nullptr, {"File"}, "Open", "Cancel", Answer::Escape, false, false, true},
        {"Datei > Öffnen", &german, {"Datei"}, "Öffnen", "Abbrechen", Answer::Escape},
        {"Extras > Optionen", &german, {"Extras"}, "Optionen", "Abbrechen", Answer::Click},
        {"Hilfe > Über", &german, {"Hilfe"}, "Über", "Abbrechen", Answer::Return},
        {"die Frage vor dem Schließen", &german, {"Datei"}, "Schließen", "Abbrechen", Answer::Click, true},
        {"eine Meldung", &german, {"Datei"}, "Öffnen", "Abbrechen", Answer::Escape, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.catalogue)
            QCoreApplication::installTranslator(c.catalogue);
        const auto english = qScopeGuard([&c] {
            if (c.catalogue)
                QCoreApplication::removeTranslator(c.catalogue);
        });
        IdleWindow idle(3600);
        idle.window.resize(800, 600);
        idle.window.show();
        ASSERT_TRUE(TestWait::windowExposed(&idle.window));
        idle.timersBefore = idle.window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        if (c.edited) {
            idle.window.newState();
            idle.window.currentSheet()->setEdited();
        }
        QPointer<QProgressDialog> first = c.countdownFirst ? idle.countdown() : nullptr;
        ASSERT_TRUE(first || !c.countdownFirst) << "no countdown came";

        QPointer<QWidget> left;
        const auto overTheDialog = [&](QWidget* dialog) {
            left = dialog;
            QProgressDialog* countdown = first ? first.data() : idle.countdown();
            if (!countdown) {
                ADD_FAILURE() << "no countdown came";
                pressKey(dialog, Qt::Key_Escape);
                return;
            }
            // The keys go where the window system sends them: to the window in front. A dialog
            // opened since lets through only what goes to its own windows.
            EXPECT_TRUE(TestWait::waitFor([&] {
                return QGuiApplication::focusWindow() == countdown->windowHandle()
                    && countdown->windowHandle()->transientParent() == dialog->windowHandle();
            })) << "the countdown did not come in front of the dialog";
            if (c.answer == Answer::Click)
                EXPECT_TRUE(clickLands(shownButton(countdown, c.cancel)));
            else if (QWindow* front = QGuiApplication::focusWindow())
                QTest::keyClick(front, c.answer == Answer::Escape ? Qt::Key_Escape : Qt::Key_Return);
            EXPECT_TRUE(TestWait::waitFor([&] { return !idle.counting(); }))
                << "the countdown still runs to the close after its Cancel";
            EXPECT_TRUE(dialog->isVisible()) << "the dialog went with the countdown";
            pressKey(dialog, Qt::Key_Escape);
        };
        // The message that a file cannot be loaded is modal to the window alone, and comes once the
        // file dialog has closed.
        PendingAnswer answered;
        if (c.fileWithAMessage)
            answerNextModal<QFileDialog>([&](QFileDialog* files) {
                answered = answerNextModal<QMessageBox>(overTheDialog);
                chooseFile(files, notAProgram);
            });
        else
            answered = answerNextModal(overTheDialog);
        chooseEntry(idle.window, c.menu, c.entry);
        EXPECT_TRUE(TestWait::waitFor([&] { return answered.answered(); })) << "no dialog came";
        EXPECT_TRUE(left.isNull() || !left->isVisible()) << "the dialog stayed open";
        EXPECT_FALSE(idle.counting());
        EXPECT_TRUE(idle.window.isVisible());
    }
}

// Every answer to the countdown starts the idle time again, so the next idle time counts down
// again. Escape is the countdown's shortcut: the application sees only its offer to shortcuts, never
// its press, and its release goes where the keys go next, which need not be this application. The
// idle close stopped coming for good after an Escape. The window system may also give the countdown
// a key while the toolkit counts another window active (without a window manager the keys go to the
// window under the pointer): no shortcut of its own runs then, and Escape ended it as a dialog, out
// of sight, while the window closed at the deadline all the same.
TEST(ClosingCountdown, EveryAnswerStartsTheIdleTimeAgain)
{
    enum class Answer { Escape, Return, Space, Click, Close };
    const struct
    {
        const char* what;
        Answer answer;
        bool active; // the toolkit counts the countdown the window with the keys
    } cases[] = {
        {"Escape", Answer::Escape, true},
        {"Return", Answer::Return, true},
        {"Space", Answer::Space, true},
        {"a click on Cancel", Answer::Click, true},
        {"its close", Answer::Close, true},
        {"Escape, another window active", Answer::Escape, false},
        {"Return, another window active", Answer::Return, false},
        {"Space, another window active", Answer::Space, false},
        {"a click on Cancel, another window active", Answer::Click, false},
        {"its close, another window active", Answer::Close, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IdleWindow idle(3600);
        idle.window.resize(800, 600);
        idle.window.show();
        ASSERT_TRUE(TestWait::windowExposed(&idle.window));
        // Shown before the countdown comes, it is no window the countdown takes the keys back from.
        QWidget elsewhere;
        elsewhere.resize(200, 100);
        elsewhere.show();
        ASSERT_TRUE(TestWait::windowExposed(&elsewhere));
        idle.timersBefore = idle.window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        QProgressDialog* countdown = idle.countdown();
        ASSERT_TRUE(countdown) << "no countdown came";
        ASSERT_TRUE(TestWait::waitFor([&] { return QGuiApplication::focusWindow() == countdown->windowHandle(); }))
            << "the countdown has not the keys";
        if (!c.active) {
            elsewhere.activateWindow();
            ASSERT_TRUE(TestWait::waitFor([&] { return QGuiApplication::focusWindow() == elsewhere.windowHandle(); }));
        }
        ASSERT_FALSE(idle.keys.inactivityTimer()->isActive());
        QWindow* keys = countdown->windowHandle();
        switch (c.answer) {
        case Answer::Escape:
            QTest::keyPress(keys, Qt::Key_Escape);
            break;
        case Answer::Return:
            QTest::keyPress(keys, Qt::Key_Return);
            break;
        case Answer::Space:
            QTest::keyClick(keys, Qt::Key_Space);
            break;
        case Answer::Click:
            EXPECT_TRUE(clickLands(shownButton(countdown, "Cancel")));
            break;
        case Answer::Close:
            keys->close(); // as the window system's close button asks
            break;
        }
        EXPECT_TRUE(TestWait::waitFor([&] { return !idle.counting(); })) << "the answer did not end the countdown";
        EXPECT_TRUE(idle.keys.inactivityTimer()->isActive()) << "the idle time does not count";
        EXPECT_TRUE(idle.countdown()) << "no countdown came at the next idle time";
        if (c.answer == Answer::Escape || c.answer == Answer::Return)
            QTest::keyRelease(&idle.window, c.answer == Answer::Escape ? Qt::Key_Escape : Qt::Key_Return);
    }
}

// With no countdown the window closes at the end of the idle time, as File > Exit closes it: a menu
// or a list the person left open ends first, and the save question comes alone. The question came
// under the open menu, which kept the mouse and the keys; the canvas's context menu, which runs an
// event loop of its own, came back to a view that the close had deleted under it.
TEST(IdleClose, WhatThePointerHoldsEndsBeforeTheSaveQuestion)
{
    enum class Open { MenuBar, AddressList, ContextMenu };
    const struct
    {
        const char* what;
        Open open;
        const char* answer;
    } cases[] = {
        {"the File menu", Open::MenuBar, "Cancel"},
        {"the address list", Open::AddressList, "Cancel"},
        {"the canvas's menu, kept", Open::ContextMenu, "Cancel"},
        {"the canvas's menu, closed", Open::ContextMenu, "No"},
    };
    // The canvas and its menu are the editor's.
    installEditor();
    const auto plainViews = qScopeGuard(removeEditor);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IdleWindow idle(0);
        idle.window.resize(800, 600);
        idle.window.show();
        ASSERT_TRUE(TestWait::windowExposed(&idle.window));
        idle.window.newState();
        QPointer<StateBase> program = idle.window.currentSheet();
        program->setEdited();

        QPointer<QWidget> openUnderTheQuestion;
        PendingAnswer question = answerNextModal<SaveItemsDialog>([&](SaveItemsDialog* asked) {
            openUnderTheQuestion = QApplication::activePopupWidget();
            clickButton(asked, c.answer);
            // A menu left open would keep its event loop running for ever.
            if (openUnderTheQuestion)
                QTimer::singleShot(0, openUnderTheQuestion.data(), &QWidget::close);
        });
        const auto idleTimeOver = [&idle] { idle.keys.inactivityTimer()->start(1); };
        PendingAnswer menuOpen;
        switch (c.open) {
        case Open::MenuBar:
            ASSERT_TRUE(openMenu(idle.window, {"File"}));
            idleTimeOver();
            break;
        case Open::AddressList: {
            auto* list = idle.window.toolbar()->findChild<QComboBox*>();
            ASSERT_TRUE(list);
            if (list->count() == 0) // the addresses used before; none in a test's settings
                list->addItem(QStringLiteral("10.0.0.7"));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(TestWait::waitFor([] { return QApplication::activePopupWidget(); })) << "the list did not open";
            idleTimeOver();
            break;
        }
        case Open::ContextMenu: {
            // The menu runs its own event loop inside the click: the idle time ends once it is open.
            menuOpen = answerNextPopup([&](QMenu*) { idleTimeOver(); });
            QWidget* canvas = static_cast<StateView*>(program->getStateView())->viewport();
            QTest::mouseClick(canvas, Qt::RightButton, {}, canvas->rect().center());
            break;
        }
        }
        EXPECT_TRUE(TestWait::waitFor([&] { return question.answered(); })) << "no save question came";
        EXPECT_FALSE(openUnderTheQuestion) << "it was still open under the save question";
        const bool kept = QString(c.answer) == "Cancel";
        EXPECT_EQ(idle.window.isVisible(), kept);
        EXPECT_TRUE(TestWait::waitFor([&] { return bool(program) == kept; }))
            << "the program's fate differs from the answer";
        if (kept) {
            EXPECT_TRUE(program->isEdited()) << "the edit was lost";
        }
    }
}

// The idle time ends while a question is open and nobody answers it: the question is answered as
// its Cancel, as the person would answer it to reach File > Exit, and then the close asks about the
// edited programs once. The close's question answered Cancel keeps everything as it was. The close
// ran inside the question's own event loop: a second question came over the first, and the first,
// ended with the run, answered as its first button, Yes, for programs the close had deleted.
class IdleQuestionTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        before = std::exchange(TesView::keyFilter, &keys);
        WindowFixture::SetUp(); // the window listens to the key filter installed when it is made
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        TesView::keyFilter = before;
    }

    KeyFilter keys{3600, 0}; // an hour: the idle time ends only where the test ends it
    KeyFilter* before = nullptr;
};

TEST_F(IdleQuestionTest, TheDeadlineAnswersAnOpenQuestionAsCancel)
{
    enum class Ask { Close, CloseAll, Exit, CtrlQ, Replace, Collision };
    const struct
    {
        const char* what;
        Ask ask;
    } cases[] = {
        {"File > Close", Ask::Close},
        {"Window > Close All Documents", Ask::CloseAll},
        {"File > Exit", Ask::Exit},
        {"Ctrl+Q", Ask::CtrlQ},
        {"Save As over a file", Ask::Replace},
        {"a start that collides", Ask::Collision},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        QTemporaryDir dir;
        const QString file = dir.filePath("kept.tsn");
        const QString other = dir.filePath("other.tsn");
        State* program = newProgram();
        // Save As over a file asks about the other one, which is there.
        ASSERT_FALSE(savedAs(program, other).isEmpty());
        const QByteArray contents = savedAs(program, file);
        ASSERT_FALSE(contents.isEmpty());
        program->setInfoText(QStringLiteral("changed, not saved"));
        program->setEdited();
        if (c.ask == Ask::Collision) {
            newChartRunning(program)->start(nullptr);
            newChartRunning(program);
        }
        showWindow();
        const QList<StateBase*> open = window->stateManager()->stateBaseList();

        QPointer<QWidget> question;
        bool closeAsked = false;
        const auto leftOpen = [&](QWidget* asked) {
            question = asked;
            answerNextModal<SaveItemsDialog>([&](SaveItemsDialog* close) {
                closeAsked = true;
                EXPECT_TRUE(!question || !question->isVisible()) << "the question was still open under the close's";
                clickButton(close, "Cancel");
            });
            keys.on_inactivityTimer_timeout(); // nobody comes back
        };
        PendingAnswer asked;
        if (c.ask == Ask::Replace) {
            answerNextModal<QFileDialog>([&](QFileDialog* files) {
                asked = answerNextModal<QMessageBox>(leftOpen);
                chooseFile(files, other);
            });
        } else if (c.ask == Ask::Collision) {
            asked = answerNextModal<ResolveCollisionsDialog>(leftOpen);
        } else {
            asked = answerNextModal<SaveItemsDialog>(leftOpen);
        }
        switch (c.ask) {
        case Ask::Close:
            chooseEntry({"File"}, "Close");
            break;
        case Ask::CloseAll:
            chooseEntry({"Window"}, "Close All Documents");
            break;
        case Ask::Exit:
            chooseEntry({"File"}, "Exit");
            break;
        case Ask::CtrlQ:
            QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
            break;
        case Ask::Replace:
            chooseEntry({"File"}, "Save As");
            break;
        case Ask::Collision:
            QTest::mouseClick(window->toolbar()->startButton(), Qt::LeftButton);
            break;
        }
        ASSERT_TRUE(TestWait::waitFor([&] { return asked.answered(); })) << "no question came";
        EXPECT_TRUE(TestWait::waitFor([&] { return closeAsked; })) << "the close did not ask";
        EXPECT_TRUE(!question || !question->isVisible()) << "the question stayed open";
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->stateManager()->stateBaseList(), open) << "a program was closed";
        EXPECT_TRUE(program->isEdited()) << "the edit was lost";
        EXPECT_EQ(program->getFileName(), QFileInfo(file).absoluteFilePath());
        EXPECT_EQ(contentsOf(file), contents) << "the program was saved unasked";
    }
}
