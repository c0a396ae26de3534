// The run ends when the main window accepts its close, whatever other windows are open, and an
// instance whose run is ending takes no more files from later starts.
#include "exitstatus.h"
#include "idlewindow.h"
#include "keyfilter.h"
#include "qtetrix.h"
#include "saveitemsdialog.h"
#include "singleinstance.h"
#include "startup.h"
#include "support/windowfixture.h"

#include "nodes/nodedescriptor.h"
#include "support/globalsguard.h"
#include "support/waitfor.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

const QString APPID = QStringLiteral("Run end test");

// A palette counter dragged onto the button and dropped there.
void dropCounter(QWidget* target, unsigned short subType)
{
    QMimeData data;
    data.setData("xtype/mytype", NodeDescriptor(5, subType, QString()).encode());
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

QTetrix* shownFallingBlocks()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* game = qobject_cast<QTetrix*>(w); game && game->isVisible())
            return game;
    }
    return nullptr;
}

// A later start hands its file over from a thread of its own, while this thread's event loop
// lets the instance answer.
bool handedOverByALaterStart(const QString& socketDir)
{
    std::atomic<bool> done{false};
    bool delivered = false;
    std::thread start([&] {
        delivered = SingleInstance(APPID, socketDir).sendMessage(QStringLiteral("/tmp/later.tsn"), 3000);
        done = true;
    });
    (void)TestWait::waitFor([&] { return done.load(); });
    start.join();
    return delivered;
}

} // namespace

TEST_F(WindowFixture, CtrlQWithTheFallingBlocksOpenEndsTheRunAndLaterStartsRunAlone)
{
    QTemporaryDir sockets;
    ASSERT_TRUE(sockets.isValid());
    SingleInstance instance(APPID, sockets.path());
    ASSERT_EQ(instance.listen(), SingleInstance::ListenResult::Listening);
    const bool quitOnLastWindow = QGuiApplication::quitOnLastWindowClosed();
    endRunOnClose(*window, instance);
    installGameLauncher();
    newProgram(); // a disabled button takes no drops
    showWindow();
    dropCounter(window->toolbar()->pauseButton(), 0);
    const QPointer<QTetrix> game = shownFallingBlocks();
    ASSERT_FALSE(game.isNull());

    // The application's own event loop, as main runs it, with a deadline of our own.
    QTimer::singleShot(0, window.get(), [this] { QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    deadline.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), ExitStatus::Normal);
    deadline.stop();

    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(game.isNull()) << "the game's window went with the main window";
    EXPECT_FALSE(handedOverByALaterStart(sockets.path()));
    SingleInstance later(APPID, sockets.path());
    EXPECT_EQ(later.listen(), SingleInstance::ListenResult::Listening);
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
}

// Nobody answers the closing countdown that came over a dialog left open. At the deadline the
// dialog is answered as its Cancel, and the window closes as an idle close closes it: the edited
// program is asked about, with no countdown left showing under the question, whose Cancel would
// cancel nothing any more; then the run ends. Over File > Close's own question the close ran inside
// it, and the question, ended with the run, answered Yes for a program already closed: a crash.
TEST(IdleClose, TheDeadlineEndsTheRunOverADialogLeftOpen)
{
    const struct
    {
        const char* what;
        QStringList menu;
        QString entry;
        bool fileDialog; // else the save question
    } cases[] = {
        {"File > Open", {"File"}, "Open", true},
        {"File > Close's question", {"File"}, "Close", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IdleWindow idle(1);
        KeyFilter& keys = idle.keys;
        MainWindow& window = idle.window;
        QTemporaryDir sockets;
        ASSERT_TRUE(sockets.isValid());
        SingleInstance instance(APPID, sockets.path());
        ASSERT_EQ(instance.listen(), SingleInstance::ListenResult::Listening);
        const bool quitOnLastWindow = QGuiApplication::quitOnLastWindowClosed();
        const auto lastWindow =
            qScopeGuard([quitOnLastWindow] { QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindow); });
        endRunOnClose(window, instance);
        window.newState();
        const QString file = sockets.filePath("kept.tsn");
        const QByteArray contents = savedAs(window.currentSheet(), file);
        ASSERT_FALSE(contents.isEmpty());
        window.currentSheet()->setInfoText(QStringLiteral("changed, not saved"));
        window.currentSheet()->setEdited();
        window.resize(800, 600);
        ASSERT_TRUE(showWindow(window));

        QPointer<QWidget> left;
        bool countdownUnderTheQuestion = true;
        int closeQuestions = 0;
        const auto closeAnswered = [&] {
            answerNextModal<SaveItemsDialog>([&](QWidget* question) {
                ++closeQuestions;
                const QList<QProgressDialog*> countdowns = window.findChildren<QProgressDialog*>();
                countdownUnderTheQuestion = std::any_of(countdowns.cbegin(), countdowns.cend(),
                                                        [](QProgressDialog* d) { return d->isVisible(); });
                EXPECT_TRUE(!left || !left->isVisible()) << "the dialog was still open under the close's question";
                clickButton(question, QStringLiteral("No"));
            });
        };
        const auto leftOpen = [&](QDialog* dialog) {
            left = dialog;
            // The close's question may be of the same kind as the one left open.
            QObject::connect(dialog, &QDialog::finished, &window, closeAnswered, Qt::SingleShotConnection);
            keys.inactivityTimer()->start(1); // the idle time is over; nobody comes back
        };
        if (c.fileDialog)
            answerNextModal<QFileDialog>(leftOpen);
        else
            answerNextModal<SaveItemsDialog>(leftOpen);
        QTimer::singleShot(0, &window, [&] { chooseEntry(window, c.menu, c.entry); });
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        deadline.start(int(TestWait::patience.count()));
        EXPECT_EQ(QCoreApplication::exec(), ExitStatus::Normal);
        deadline.stop();

        EXPECT_EQ(closeQuestions, 1);
        EXPECT_FALSE(countdownUnderTheQuestion) << "the countdown still showed under the save question";
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(window.stateManager()->isEmpty());
        EXPECT_TRUE(left.isNull() || !left->isVisible()) << "the dialog outlived the run";
        EXPECT_EQ(contentsOf(file), contents) << "answered No, the program was saved";
    }
}

// The run ends while a question is open (a program stopped with /closeonstop, the link lost with
// /closeondisconnect): the question answers Cancel. It answered Yes, its first button, and the
// program was saved without anyone saying so.
TEST_F(WindowFixture, TheRunEndedUnderAQuestionAnswersCancel)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("kept.tsn");
    State* program = newProgram();
    const QByteArray contents = savedAs(program, file);
    ASSERT_FALSE(contents.isEmpty());
    program->setInfoText(QStringLiteral("changed, not saved"));
    program->setEdited();
    showWindow();

    answerNextModal<SaveItemsDialog>([](QWidget*) { QCoreApplication::exit(ExitStatus::Normal); });
    QTimer::singleShot(0, window.get(), [this] { chooseEntry({"File"}, "Close"); });
    EXPECT_EQ(QCoreApplication::exec(), ExitStatus::Normal);

    EXPECT_TRUE(window->stateManager()->hasStateBase(program)) << "the program was closed";
    EXPECT_TRUE(program->isEdited());
    EXPECT_EQ(contentsOf(file), contents) << "the program was saved unasked";
}
