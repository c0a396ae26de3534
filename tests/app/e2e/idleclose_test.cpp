// The idle close on a real X server, with a window manager (openbox) and without one, as a person
// meets it: the countdown stays in sight above every window of the application and takes the keys
// as it comes, and a drag held at the idle time ends before the close.
#include "screenreader.h"
#include "xdesktop.h"

#include "support/simcontrol.h"
#include "support/simprocess.h"
#include "support/waitfor.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A point on the sheet of the main window, 800 x 600 by default.
constexpr int CANVAS_X = 300, CANVAS_Y = 250;

QString copyOfExample(const Desktop& desktop, const QString& name)
{
    const QString copy = QDir(desktop.home.path()).filePath(name);
    QFile::copy(QString(TESVIEW_EXAMPLES) + "/" + name, copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The keys given to a window as a person gives them: a window manager activates it, without one it
// is given the input focus.
void giveTheKeys(const Desktop& desktop, bool windowManager, WindowId w)
{
    desktop.xdotool({windowManager ? "windowactivate" : "windowfocus", "--sync", QString::number(w)});
}

// xev, another application, which reports every key it is given.
struct OtherApplication
{
    OtherApplication(const Desktop& desktop, bool windowManager) : desktop(desktop), windowManager(windowManager) {}
    ~OtherApplication() { stop(process); }

    // Shows its window, once, with the pointer over it, and takes the keys.
    bool takeTheKeys()
    {
        if (process.state() == QProcess::NotRunning) {
            window = 0;
            process.setProcessEnvironment(desktop.env);
            process.setChildProcessModifier(endWithTheTest);
            process.start("xev", {"-event", "keyboard", "-geometry", "200x200+900+600"});
        }
        if (window == 0 && !TestWait::waitFor([&] {
                const QString found = desktop.run("xdotool", {"search", "--onlyvisible", "--name", "^Event Tester$"});
                return (window = found.section('\n', 0, 0).toULongLong()) != 0;
            }))
            return false;
        desktop.xdotool({"mousemove", "--window", QString::number(window), "100", "100"});
        giveTheKeys(desktop, windowManager, window);
        return true;
    }
    // Ends, and the keys it held are nobody's: without a window manager they go to the window under
    // the pointer again.
    void end() { stop(process); }

    const Desktop& desktop;
    const bool windowManager;
    QProcess process;
    WindowId window = 0;
};

// The other application takes the keys (and ends again, with end) while TesView's idle time runs, so
// that the countdown comes after it. One that came before, on a machine slower than the idle time,
// is answered and the steps are taken again.
::testing::AssertionResult keysTakenBeforeTheCountdown(TesViewOnX& tesview, OtherApplication& other, bool end)
{
    const bool taken = TestWait::waitFor(
        [&] {
            if (!other.takeTheKeys())
                return false;
            // The pointer passes over TesView's window and leaves the keys where they are: TesView's
            // idle time counts from here.
            other.desktop.xdotool({"mousemove", "--window", QString::number(tesview.main), "300", "300"});
            if (end)
                other.end();
            const WindowId early = tesview.other(CAPTION);
            if (early == 0)
                return true;
            giveTheKeys(other.desktop, other.windowManager, early);
            tesview.key("Escape");
            (void)TestWait::waitFor([&] { return tesview.other(CAPTION) == 0; });
            return false;
        },
        TestWait::patience);
    return taken ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "xev did not take the keys";
}

} // namespace

// Over the window manager's stacking and without one: the countdown that came over File > Open
// stays above it when the person clicks into the dialog (openbox raised the dialog over it, and the
// window closed at the deadline while the person typed there, the countdown unseen), and has the
// keys when it comes (without a window manager Escape closed the dialog instead). A dialog opened
// after the countdown does not cover it (without a window manager it did), and Escape answers the
// countdown, leaving the dialog.
TEST(IdleCloseOnX, TheCountdownStaysInFrontWithTheKeys)
{
    for (const bool windowManager : {true, false}) {
        SCOPED_TRACE(windowManager ? "openbox" : "no window manager");
        Desktop desktop(windowManager ? "openbox" : "");
        REQUIRE_DESKTOP(desktop);
        const ScreenReader reader(desktop);
        if (!reader.missing.isEmpty())
            GTEST_SKIP() << "not installed: " << reader.missing.toStdString();
        const QString program = copyOfExample(desktop, "hello.tsn");
        for (const bool dialogFirst : {true, false}) {
            SCOPED_TRACE(dialogFirst ? "countdown over File > Open" : "File > Open over the countdown");
            TesViewOnX tesview(desktop, {"/timeout1:2", "/timeout2:600", program});
            ASSERT_NE(tesview.main, 0u) << "no window came";
            WindowId open = 0;
            WindowId countdown = 0;
            const QRect openButton = reader.waitForPlace("push button", "Open file");
            ASSERT_FALSE(openButton.isEmpty()) << "no Open button shows";
            if (dialogFirst) {
                desktop.click(openButton.center());
                ASSERT_NE(open = tesview.waitForOther("Open"), 0u) << "no Open dialog came";
                ASSERT_NE(countdown = tesview.waitForOther(CAPTION), 0u) << "no countdown came";
            } else {
                ASSERT_NE(countdown = tesview.waitForOther(CAPTION), 0u) << "no countdown came";
                desktop.click(openButton.center());
                ASSERT_NE(open = tesview.waitForOther("Open"), 0u) << "no Open dialog came";
            }
            EXPECT_TRUE(TestWait::waitFor([&] { return tesview.focus() == countdown; }))
                << "the countdown has not the keys";
            EXPECT_TRUE(tesview.above(countdown, open)) << "the dialog covers the countdown";
            if (dialogFirst) {
                // The person clicks into the dialog's name field, below the countdown: the keys go
                // there, the countdown stays in sight.
                const QSize dialog = tesview.size(open);
                tesview.click(open, dialog.width() / 2, dialog.height() - 55);
                EXPECT_TRUE(TestWait::waitFor([&] { return tesview.focus() == open; })) << "the click gave no keys";
                EXPECT_TRUE(tesview.above(countdown, open)) << "the dialog came over the countdown";
                continue;
            }
            tesview.key("Escape");
            EXPECT_TRUE(TestWait::waitFor([&] { return tesview.other(CAPTION) == 0; })) << "Escape left the countdown";
            EXPECT_EQ(tesview.other("Open"), open) << "Escape closed the dialog under the countdown";
        }
    }
}

// The person works in another application while TesView's idle time runs out: the countdown comes
// in sight, above TesView's windows, and the keys stay where the person types. It took them: the
// typing was lost, and a Return meant for the other application cancelled the countdown.
TEST(IdleCloseOnX, TheCountdownLeavesAnotherApplicationItsKeys)
{
    for (const bool windowManager : {true, false}) {
        SCOPED_TRACE(windowManager ? "openbox" : "no window manager");
        Desktop desktop(windowManager ? "openbox" : "");
        REQUIRE_DESKTOP(desktop);
        TesViewOnX tesview(desktop, {"/timeout1:3", "/timeout2:600"});
        ASSERT_NE(tesview.main, 0u) << "no window came";
        OtherApplication other(desktop, windowManager);
        ASSERT_TRUE(keysTakenBeforeTheCountdown(tesview, other, false));
        const WindowId countdown = tesview.waitForOther(CAPTION);
        ASSERT_NE(countdown, 0u) << "no countdown came";
        EXPECT_TRUE(tesview.above(countdown, tesview.main)) << "the countdown is not in front of TesView";
        tesview.key("Return");
        QByteArray reported;
        EXPECT_TRUE(TestWait::waitFor([&] {
            return (reported += other.process.readAllStandardOutput()).contains("Return");
        })) << "the other application did not get its Return";
        EXPECT_EQ(tesview.other(CAPTION), countdown)
            << "the Return meant for the other application ended the countdown";
    }
}

// Without a window manager X gives no window the keys until one takes them: they go to the window
// under the pointer, and the toolkit, which never saw them come, counts TesView inactive. With the
// pointer resting on the countdown, Escape hid it without answering it: no countdown came again, and
// TesView closed at the deadline. TesView never clicked, keys that another application held and
// gave up before the countdown came, or while it showed: Escape answers it, and it comes again after
// the idle time. Under openbox the window manager gives out the keys.
TEST(IdleCloseOnX, EscapeAnswersTheCountdownWhereverTheKeysWere)
{
    enum class Keys { NeverGiven, FreedBefore, FreedWhileItShows };
    const struct
    {
        const char* what;
        bool windowManager;
        Keys keys;
    } cases[] = {
        {"no window manager, never clicked", false, Keys::NeverGiven},
        {"no window manager, freed before", false, Keys::FreedBefore},
        {"no window manager, freed while it shows", false, Keys::FreedWhileItShows},
        {"openbox, never clicked", true, Keys::NeverGiven},
        {"openbox, freed before", true, Keys::FreedBefore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Desktop desktop(c.windowManager ? "openbox" : "");
        REQUIRE_DESKTOP(desktop);
        TesViewOnX tesview(desktop, {"/timeout1:3", "/timeout2:600"});
        ASSERT_NE(tesview.main, 0u) << "no window came";
        OtherApplication other(desktop, c.windowManager);
        if (c.keys != Keys::NeverGiven) {
            ASSERT_TRUE(keysTakenBeforeTheCountdown(tesview, other, c.keys == Keys::FreedBefore));
        }
        const WindowId countdown = tesview.waitForOther(CAPTION);
        ASSERT_NE(countdown, 0u) << "no countdown came";
        if (c.keys == Keys::FreedWhileItShows)
            other.end();
        const QSize size = tesview.size(countdown);
        desktop.xdotool({"mousemove", "--window", QString::number(countdown), QString::number(size.width() / 2),
                         QString::number(size.height() / 2)});
        tesview.key("Escape");
        EXPECT_TRUE(TestWait::waitFor([&] { return tesview.other(CAPTION) == 0; })) << "Escape left the countdown";
        EXPECT_NE(tesview.waitForOther(CAPTION), 0u) << "no countdown came again";
        EXPECT_TRUE(tesview.running());
    }
}

// A running program stops at Ctrl+Space while the countdown shows: without a window manager and
// never clicked it ran on, and TesView closed at the deadline with the robot still driving. Beside
// it: keys another application held and gave up before the countdown came, and openbox. The program
// runs until it is stopped, and TesView ends when it stops.
TEST(IdleCloseOnX, CtrlSpaceStopsTheProgramWhileTheCountdownShows)
{
    const struct
    {
        const char* what;
        bool windowManager;
        bool keysFreed;
    } cases[] = {
        {"no window manager, never clicked", false, false},
        {"no window manager, keys freed before", false, true},
        {"openbox, never clicked", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Desktop desktop(c.windowManager ? "openbox" : "");
        REQUIRE_DESKTOP(desktop);
        SimProcess sim;
        ASSERT_TRUE(sim.running());
        SimControl robot(sim.controlPort());
        TesViewOnX tesview(desktop,
                           {"/ip:" + QString::fromStdString(sim.address()), "/autostart", "/closeonstop", "/timeout1:3",
                            "/timeout2:600", "/posx:0", "/posy:0", "/width:1000", "/height:700",
                            copyOfExample(desktop, "transfer.tsn")});
        ASSERT_NE(tesview.main, 0u) << "no window came";
        OtherApplication other(desktop, c.windowManager);
        if (c.keysFreed) {
            ASSERT_TRUE(keysTakenBeforeTheCountdown(tesview, other, true));
            desktop.xdotool({"mousemove", "--window", QString::number(tesview.main), "500", "350"});
        }
        ASSERT_NE(tesview.waitForOther(CAPTION), 0u) << "no countdown came";
        ASSERT_TRUE(TestWait::waitFor([&] {
            const std::vector<double> status = robot.values("get status");
            return !status.empty() && status.front() == 1.0;
        })) << "TesView is not connected to the robot";
        ASSERT_TRUE(tesview.running()) << "the program did not run";
        tesview.key("ctrl+space");
        const bool stopped = TestWait::waitFor([&] { return !tesview.running(); }, TestWait::patience);
        EXPECT_TRUE(stopped) << "the program runs on";
        if (stopped) {
            EXPECT_EQ(tesview.exitCode(), 0);
        }
    }
}

// A palette block dragged and held when the idle time ends: the drag ends as the countdown comes,
// and the countdown takes the keys, or, with no countdown, the save question comes as File > Exit
// asks it. The held drag kept the keys (Escape ended the drag, not the countdown), and after an
// answer to the question the application crashed on the drag it had already deleted.
TEST(IdleCloseOnX, AHeldDragEndsBeforeTheIdleClose)
{
    Desktop desktop("openbox");
    REQUIRE_DESKTOP(desktop);
    const ScreenReader reader(desktop);
    if (!reader.missing.isEmpty())
        GTEST_SKIP() << "not installed: " << reader.missing.toStdString();
    for (const char* countdown : {"/timeout2:0", "/timeout2:600"}) {
        SCOPED_TRACE(countdown);
        const QString program = copyOfExample(desktop, "transfer.tsn");
        const QByteArray original = contents(program);
        TesViewOnX tesview(desktop, {"/timeout1:3", countdown, program});
        ASSERT_NE(tesview.main, 0u) << "no window came";
        const QRect entry = reader.waitForPlace("push button", "Counter up");
        ASSERT_FALSE(entry.isEmpty()) << "no palette entry Counter up shows";
        const QPoint counterUp = entry.center();
        // Each gesture is one run of xdotool: the idle time is short, and it must not end between
        // the steps. The blocks move: the program is edited. Then a palette entry is pressed and
        // dragged away, and held.
        const QString main = QString::number(tesview.main);
        const auto at = [](int x, int y) { return QStringList{QString::number(x), QString::number(y)}; };
        desktop.xdotool(QStringList{"mousemove", "--window", main} + at(CANVAS_X, CANVAS_Y)
                        + QStringList{"click", "1", "key", "ctrl+a", "Right", "mousemove"}
                        + at(counterUp.x(), counterUp.y()) + QStringList{"mousedown", "1", "mousemove"}
                        + at(counterUp.x() - 60, counterUp.y() + 50) + QStringList{"mousemove"}
                        + at(counterUp.x() - 200, counterUp.y() + 100));
        // While a drag runs the toolkit shows its image in a window of its own: the pressed point
        // hit a palette entry, or no drag ran and nothing below would be tried.
        ASSERT_TRUE(TestWait::waitFor([&] {
            const QList<WindowId> windows = tesview.shown();
            return std::any_of(windows.cbegin(), windows.cend(),
                               [&](WindowId w) { return w != tesview.main && tesview.name(w) != CAPTION; });
        })) << "no drag ran";
        // The countdown or the save question comes over the window with the keys. Escape answers
        // it; then the drag's button is let go, and the edit, still there, is saved before the run
        // ends: in one run of xdotool too, before the idle time can end again.
        const WindowId question = tesview.waitForOther(CAPTION);
        ASSERT_NE(question, 0u) << "nothing came at the idle time";
        ASSERT_TRUE(TestWait::waitFor([&] { return tesview.focus() == question; })) << "it has not the keys";
        desktop.xdotool(QStringList{"key", "Escape", "mouseup", "1", "mousemove", "--window", main}
                        + at(CANVAS_X, CANVAS_Y) + QStringList{"click", "1", "key", "ctrl+s", "ctrl+q"});
        EXPECT_EQ(tesview.exitCode(), 0);
        EXPECT_TRUE(contents(program) != original) << "the edit was lost";
    }
}
