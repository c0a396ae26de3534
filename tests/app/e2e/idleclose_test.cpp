// The idle close on a real X server, with a window manager (openbox) and without one, as a person
// meets it: the countdown stays in sight above every window of the application and takes the keys
// as it comes, and a drag held at the idle time ends before the close. The offscreen platform stacks
// no windows and runs no drags, so these runs start an X server of their own and drive the
// application with xdotool, through the server, as a person's mouse and keys would.
#include "support/waitfor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>

#include <sys/prctl.h>

namespace {

// A child of the test ends with it, however the test ends.
void endWithTheTest()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// A process ended and waited for.
void stop(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.kill();
    p.waitForFinished();
}

// An X server on a display it chooses itself, with openbox or with no window manager.
class Desktop
{
public:
    explicit Desktop(bool windowManager)
    {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "xev"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                missing += QString(missing.isEmpty() ? "" : ", ") + tool;
        }
        if (!missing.isEmpty() || !home.isValid())
            return;
        QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_server.setChildProcessModifier(endWithTheTest);
        m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!TestWait::waitFor([&] { return m_server.canReadLine() || m_server.state() == QProcess::NotRunning; },
                               TestWait::patience))
            return;
        const QByteArray number = m_server.readLine().trimmed();
        if (number.isEmpty())
            return;
        env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", ":" + QString::fromLatin1(number));
        env.insert("HOME", home.path()); // settings, caches and sockets of this run's own
        env.insert("XDG_RUNTIME_DIR", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("QT_QPA_PLATFORM", "xcb");
        if (windowManager) {
            m_manager.setProcessEnvironment(env);
            m_manager.setChildProcessModifier(endWithTheTest);
            m_manager.start("openbox", {"--sm-disable"});
            // A window manager announces itself on the root window once it manages windows.
            if (!TestWait::waitFor(
                    [&] {
                        return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
                    },
                    TestWait::patience))
                return;
        }
        ready = true;
    }
    ~Desktop()
    {
        stop(m_manager);
        stop(m_server);
    }

    // A tool's output on this display.
    QString run(const QString& tool, const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(tool, args);
        p.waitForFinished(int(TestWait::patience.count()));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    void xdotool(const QStringList& args) const { run("xdotool", args); }

    QString missing; // the tools this machine lacks
    bool ready = false;
    QTemporaryDir home;
    QProcessEnvironment env;

private:
    QProcess m_server;
    QProcess m_manager;
};

using WindowId = qulonglong;

const QString CAPTION = QStringLiteral("TESVARON\u00ae View");

// TesView on the desktop, and its windows as the X server shows them.
class TesViewOnX
{
public:
    TesViewOnX(const Desktop& desktop, const QStringList& args) : m_desktop(desktop)
    {
        QFile ini(QDir(desktop.home.path()).filePath(".tesview.ini"));
        // The image port 0 lets the system choose: no run depends on a port something else holds.
        // English, chosen there, holds whatever the machine's locale.
        if (ini.open(QIODevice::WriteOnly))
            ini.write(
                "<?xml version=\"1.0\"?>\n<Settings><Language>en</Language><networking imageport=\"0\"/></Settings>\n");
        ini.close();
        m_app.setProcessEnvironment(desktop.env);
        m_app.setWorkingDirectory(desktop.home.path());
        m_app.setChildProcessModifier(endWithTheTest);
        m_app.start(QString(TESVIEW_BIN_DIR) + "/tesview", args);
        // The splash screen may still show beside it, and on a slow machine the countdown, which
        // bears the same name, may already have come.
        (void)TestWait::waitFor([&] { return m_app.state() == QProcess::NotRunning || (main = mainWindow()) != 0; },
                                TestWait::patience);
    }
    ~TesViewOnX() { stop(m_app); }

    bool running() const { return m_app.state() == QProcess::Running; }
    int exitCode()
    {
        m_app.waitForFinished(int(TestWait::patience.count()));
        return m_app.exitStatus() == QProcess::NormalExit ? m_app.exitCode() : -1;
    }

    // The application's windows the server shows.
    QList<WindowId> shown() const
    {
        QList<WindowId> ids;
        const QString out =
            m_desktop.run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(m_app.processId())});
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
            ids.append(line.toULongLong());
        return ids;
    }
    QString name(WindowId w) const { return m_desktop.run("xdotool", {"getwindowname", QString::number(w)}).trimmed(); }
    // The main window: the shown window of the application named as it is, and as large as the
    // smallest main window TesView shows; 0 while there is none.
    WindowId mainWindow() const
    {
        for (WindowId w : shown()) {
            const QSize at = size(w);
            if (at.width() >= 600 && at.height() >= 400 && name(w) == CAPTION)
                return w;
        }
        return 0;
    }
    // A shown window of the application other than the main window, named so; 0 when none is.
    WindowId other(const QString& title) const
    {
        for (WindowId w : shown()) {
            if (w != main && name(w) == title)
                return w;
        }
        return 0;
    }
    WindowId waitForOther(const QString& title) const
    {
        WindowId w = 0;
        (void)TestWait::waitFor([&] { return !running() || (w = other(title)) != 0; }, TestWait::patience);
        return w;
    }
    WindowId focus() const { return m_desktop.run("xdotool", {"getwindowfocus"}).trimmed().toULongLong(); }

    // The windows from the bottom to the top: as the window manager stacks the windows it manages,
    // else as the server stacks the root window's children.
    QList<WindowId> stacking() const
    {
        QList<WindowId> order;
        const QString managed = m_desktop.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
        static const QRegularExpression hex("0x[0-9a-f]+");
        if (managed.contains("window id")) {
            for (const QRegularExpressionMatch& m : hex.globalMatch(managed))
                order.append(m.captured().toULongLong(nullptr, 16));
            return order;
        }
        const QString children = m_desktop.run("xwininfo", {"-root", "-children"});
        static const QRegularExpression child("^\\s+(0x[0-9a-f]+) ", QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch& m : child.globalMatch(children))
            order.prepend(m.captured(1).toULongLong(nullptr, 16));
        return order;
    }
    bool above(WindowId upper, WindowId lower) const
    {
        const QList<WindowId> order = stacking();
        return order.contains(upper) && order.indexOf(upper) > order.indexOf(lower);
    }

    QSize size(WindowId w) const
    {
        const QString shell = m_desktop.run("xdotool", {"getwindowgeometry", "--shell", QString::number(w)});
        static const QRegularExpression width("WIDTH=(\\d+)"), height("HEIGHT=(\\d+)");
        return {width.match(shell).captured(1).toInt(), height.match(shell).captured(1).toInt()};
    }
    // A click at a point of a window.
    void click(WindowId w, int x, int y) const
    {
        m_desktop.xdotool(
            {"mousemove", "--window", QString::number(w), QString::number(x), QString::number(y), "click", "1"});
    }
    // Keys pressed one after the other: "ctrl+a Right".
    void key(const QString& keys) const { m_desktop.xdotool(QStringList{"key"} + keys.split(' ')); }

    WindowId main = 0;

private:
    const Desktop& m_desktop;
    QProcess m_app;
};

// Where the main window, 800 x 600 by default, shows what the tests click.
constexpr int OPENBUTTON_X = 75, OPENBUTTON_Y = 43;
constexpr int CANVAS_X = 300, CANVAS_Y = 250;
constexpr int COUNTERUP_X = 660, COUNTERUP_Y = 132;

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
        Desktop desktop(windowManager);
        if (!desktop.missing.isEmpty())
            GTEST_SKIP() << "not installed: " << desktop.missing.toStdString();
        ASSERT_TRUE(desktop.ready) << "the X server did not start";
        const QString program = copyOfExample(desktop, "hello.tsn");
        for (const bool dialogFirst : {true, false}) {
            SCOPED_TRACE(dialogFirst ? "countdown over File > Open" : "File > Open over the countdown");
            TesViewOnX tesview(desktop, {"/timeout1:2", "/timeout2:600", program});
            ASSERT_NE(tesview.main, 0u) << "no window came";
            WindowId open = 0;
            WindowId countdown = 0;
            if (dialogFirst) {
                tesview.click(tesview.main, OPENBUTTON_X, OPENBUTTON_Y);
                ASSERT_NE(open = tesview.waitForOther("Open"), 0u) << "no Open dialog came";
                ASSERT_NE(countdown = tesview.waitForOther(CAPTION), 0u) << "no countdown came";
            } else {
                ASSERT_NE(countdown = tesview.waitForOther(CAPTION), 0u) << "no countdown came";
                tesview.click(tesview.main, OPENBUTTON_X, OPENBUTTON_Y);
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
        Desktop desktop(windowManager);
        if (!desktop.missing.isEmpty())
            GTEST_SKIP() << "not installed: " << desktop.missing.toStdString();
        ASSERT_TRUE(desktop.ready) << "the X server did not start";
        TesViewOnX tesview(desktop, {"/timeout1:3", "/timeout2:600"});
        ASSERT_NE(tesview.main, 0u) << "no window came";
        // xev, another application, reports every key it is given.
        QProcess other;
        other.setProcessEnvironment(desktop.env);
        other.setChildProcessModifier(endWithTheTest);
        other.start("xev", {"-event", "keyboard", "-geometry", "200x200+900+600"});
        const auto cleanUp = qScopeGuard([&] { stop(other); });
        WindowId typing = 0;
        ASSERT_TRUE(TestWait::waitFor([&] {
            const QString found = desktop.run("xdotool", {"search", "--onlyvisible", "--name", "^Event Tester$"});
            return (typing = found.section('\n', 0, 0).toULongLong()) != 0;
        })) << "xev showed no window";
        desktop.xdotool({"mousemove", "--window", QString::number(typing), "100", "100"});
        desktop.xdotool({windowManager ? "windowactivate" : "windowfocus", "--sync", QString::number(typing)});
        ASSERT_TRUE(TestWait::waitFor([&] { return tesview.focus() != tesview.main; }));
        // The pointer passes over TesView's window and leaves the keys where they are: TesView's
        // idle time counts from here.
        desktop.xdotool({"mousemove", "--window", QString::number(tesview.main), "300", "300"});
        ASSERT_EQ(tesview.other(CAPTION), 0u) << "the countdown came before the other application had the keys";
        const WindowId countdown = tesview.waitForOther(CAPTION);
        ASSERT_NE(countdown, 0u) << "no countdown came";
        EXPECT_TRUE(tesview.above(countdown, tesview.main)) << "the countdown is not in front of TesView";
        tesview.key("Return");
        QByteArray reported;
        EXPECT_TRUE(TestWait::waitFor([&] { return (reported += other.readAllStandardOutput()).contains("Return"); }))
            << "the other application did not get its Return";
        EXPECT_EQ(tesview.other(CAPTION), countdown)
            << "the Return meant for the other application ended the countdown";
    }
}

// A palette block dragged and held when the idle time ends: the drag ends as the countdown comes,
// and the countdown takes the keys, or, with no countdown, the save question comes as File > Exit
// asks it. The held drag kept the keys (Escape ended the drag, not the countdown), and after an
// answer to the question the application crashed on the drag it had already deleted.
TEST(IdleCloseOnX, AHeldDragEndsBeforeTheIdleClose)
{
    Desktop desktop(true);
    if (!desktop.missing.isEmpty())
        GTEST_SKIP() << "not installed: " << desktop.missing.toStdString();
    ASSERT_TRUE(desktop.ready) << "the X server did not start";
    for (const char* countdown : {"/timeout2:0", "/timeout2:600"}) {
        SCOPED_TRACE(countdown);
        const QString program = copyOfExample(desktop, "transfer.tsn");
        const QByteArray original = contents(program);
        TesViewOnX tesview(desktop, {"/timeout1:3", countdown, program});
        ASSERT_NE(tesview.main, 0u) << "no window came";
        // Each gesture is one run of xdotool: the idle time is short, and it must not end between
        // the steps. The blocks move: the program is edited. Then a palette entry is pressed and
        // dragged away, and held.
        const QString main = QString::number(tesview.main);
        const auto at = [](int x, int y) { return QStringList{QString::number(x), QString::number(y)}; };
        desktop.xdotool(QStringList{"mousemove", "--window", main} + at(CANVAS_X, CANVAS_Y)
                        + QStringList{"click", "1", "key", "ctrl+a", "Right", "mousemove", "--window", main}
                        + at(COUNTERUP_X, COUNTERUP_Y) + QStringList{"mousedown", "1", "mousemove", "--window", main}
                        + at(COUNTERUP_X - 60, COUNTERUP_Y + 50) + QStringList{"mousemove", "--window", main}
                        + at(COUNTERUP_X - 200, COUNTERUP_Y + 100));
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
