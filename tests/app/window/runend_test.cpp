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

// Nobody answers the closing countdown that came over File > Open. At the deadline the window
// closes as an idle close closes it: the edited program is asked about, with no countdown left
// showing under the question, whose Cancel would cancel nothing any more; then the run ends, and
// the dialog left open goes with it.
TEST(IdleClose, TheDeadlineEndsTheRunOverADialogLeftOpen)
{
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
    window.currentSheet()->setEdited();
    window.resize(800, 600);
    ASSERT_TRUE(showWindow(window));

    QPointer<QFileDialog> left;
    bool countdownUnderTheQuestion = true;
    answerNextModal<QFileDialog>([&](QFileDialog* files) {
        left = files;
        answerNextModal<SaveItemsDialog>([&](QWidget* question) {
            const QList<QProgressDialog*> countdowns = window.findChildren<QProgressDialog*>();
            countdownUnderTheQuestion =
                std::any_of(countdowns.cbegin(), countdowns.cend(), [](QProgressDialog* d) { return d->isVisible(); });
            clickButton(question, QStringLiteral("No"));
        });
        keys.inactivityTimer()->start(1); // the idle time is over; nobody comes back
    });
    QTimer::singleShot(0, &window, [&window] { chooseEntry(window, {"File"}, "Open"); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    deadline.start(int(TestWait::patience.count()));
    EXPECT_EQ(QCoreApplication::exec(), ExitStatus::Normal);
    deadline.stop();

    EXPECT_FALSE(countdownUnderTheQuestion) << "the countdown still showed under the save question";
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.stateManager()->isEmpty());
    EXPECT_TRUE(left.isNull()) << "the file dialog outlived the run";
}
