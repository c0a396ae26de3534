/*
 * Starts an X server, a session bus, a window manager and the application as child processes, then
 * drives and observes them by running command-line tools and reading their text output. The order
 * of the start matters: the server's display number goes into `env`, the bus and the window
 * manager run with `env`, and so do the tools and the application later. A TesViewOnX keeps a
 * reference to its Desktop and shares its home directory, so the Desktop has to outlive it, and
 * settings pass from one run to the next on the same Desktop.
 */
#include "xdesktop.h"

#include "support/waitfor.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>

#include <sys/prctl.h>

const QString CAPTION = QStringLiteral("TESVARON\u00ae View");

// Runs in the child between fork and exec, and the setting survives the exec. The kernel sends the
// signal when the thread that started the child ends, so children belong to a thread that lasts as
// long as they are needed.
void endWithTheTest()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// Also fits a process that was never started, as after an early return in Desktop's constructor.
// The kill cannot be caught, so the process does no work of its own on the way out.
void stop(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.kill();
    p.waitForFinished();
}

namespace {

// The first whole number after `label` in a tool's output; -1 when there is none.
int numberAfter(const QString& text, const QString& label)
{
    // The label is escaped to match literally, and the sign is optional because a window may lie
    // off the screen: "Absolute upper-left Y:  -20" gives -20.
    const QRegularExpression number(QRegularExpression::escape(label) + "\\s*(-?\\d+)");
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// Each step needs the one before it, and a step that fails returns with `ready` still false. `env`
// is filled only after the server has named its display.
Desktop::Desktop(const QString& windowManager)
{
    QStringList tools{"Xvfb", "dbus-daemon", "xdotool", "xprop", "xwininfo", "xev"};
    if (!windowManager.isEmpty())
        tools << windowManager;
    // Collects all the absent tools, not just the first, as in "xprop, xev", so that one skipped
    // test names everything to install.
    for (const QString& tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing += (missing.isEmpty() ? "" : ", ") + tool;
    }
    if (!missing.isEmpty() || !home.isValid())
        return;
    // The directory also serves as XDG_RUNTIME_DIR, which by the XDG rules only its owner may
    // access.
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_server.setChildProcessModifier(endWithTheTest);
    // Clients reach the server through its abstract socket alone: a file socket in /tmp/.X11-unix
    // would stay there once the server is killed. The display it chooses is one no other server's
    // abstract socket holds, and it writes no lock file when it chooses.
    m_server.start("Xvfb",
                   {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-nolisten", "unix"});
    if (!TestWait::waitFor([&] { return m_server.canReadLine() || m_server.state() == QProcess::NotRunning; },
                           TestWait::patience))
        return;
    // The server writes its display number to standard output, descriptor 1, once it is ready:
    // "99" becomes DISPLAY ":99". A server that ended without a number gives an empty line here.
    const QByteArray number = m_server.readLine().trimmed();
    if (number.isEmpty())
        return;
    env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":" + QString::fromLatin1(number));
    env.insert("HOME", home.path()); // settings, caches and sockets of this run's own
    env.insert("XDG_RUNTIME_DIR", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    // Replaces a platform inherited from the test run, such as offscreen, which would put no
    // window on this server.
    env.insert("QT_QPA_PLATFORM", "xcb");
    // No scale factor: a widget's place, as the application tells a screen reader, is in the
    // toolkit's pixels, and so are the places the tests click.
    for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                                "QT_ENABLE_HIGHDPI_SCALING", "QT_USE_PHYSICAL_DPI"})
        env.remove(scaling);
    // The applications reach this desktop's session bus, not the one of whoever runs the tests.
    const QString bus = "unix:path=" + home.filePath("bus");
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus);
    m_bus.setProcessEnvironment(env);
    m_bus.setChildProcessModifier(endWithTheTest);
    // --nofork keeps the daemon a direct child, so stop() reaches it. The printed address is the
    // sign that the bus is up.
    m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address", "--address=" + bus});
    // The wait also succeeds when the daemon has ended, so that a failure does not use up the
    // whole time; hence the second look at the state.
    if (!TestWait::waitFor([&] { return m_bus.canReadLine() || m_bus.state() == QProcess::NotRunning; },
                           TestWait::patience)
        || m_bus.state() == QProcess::NotRunning)
        return;
    if (!windowManager.isEmpty()) {
        m_manager.setProcessEnvironment(env);
        m_manager.setChildProcessModifier(endWithTheTest);
        m_manager.start(windowManager, windowManager == "openbox" ? QStringList{"--sm-disable"} : QStringList());
        // A window manager announces itself on the root window once it manages windows; one that
        // ended (it found another on this display) never will.
        const auto announced = [&] {
            // xprop prints "window id" only when the property is set; otherwise it says that the
            // property was not found.
            return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
        };
        if (!TestWait::waitFor([&] { return m_manager.state() == QProcess::NotRunning || announced(); },
                               TestWait::patience)
            || m_manager.state() == QProcess::NotRunning)
            return;
    }
    ready = true;
}

// Stops in the reverse order of the start, clients before the server they are connected to. All
// have ended before the member `home` removes the directory they use.
Desktop::~Desktop()
{
    stop(m_manager);
    stop(m_bus);
    stop(m_server);
}

// Exit status and standard error are not looked at: a tool that fails or runs too long just yields
// little or no text, and callers have to read that as "nothing found".
QString Desktop::run(const QString& tool, const QStringList& args) const
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(tool, args);
    p.waitForFinished(int(TestWait::patience.count()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

void Desktop::click(const QPoint& at) const
{
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

QRect Desktop::available() const
{
    // The property holds four numbers for each virtual desktop; the match takes the first four, so
    // the first desktop's area.
    static const QRegularExpression area("_NET_WORKAREA\\(CARDINAL\\) = (\\d+), (\\d+), (\\d+), (\\d+)");
    const QRegularExpressionMatch m = area.match(run("xprop", {"-root", "_NET_WORKAREA"}));
    if (m.hasMatch())
        return QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    // Without a work area, as when no window manager runs, the whole root window counts: 0,0
    // 1280x1024 on this server.
    const QString root = run("xwininfo", {"-root"});
    return QRect(0, 0, numberAfter(root, "Width:"), numberAfter(root, "Height:"));
}

// Climbs from parent to parent until the parent is the root window. A window with no frame is a
// child of the root already, so its own rectangle is returned. If the window goes away during the
// climb, the result is a null rectangle.
QRect Desktop::frame(WindowId w) const
{
    // The window manager's frame is the window's ancestor that is a child of the root window.
    static const QRegularExpression parent("Parent window id: (0x[0-9a-f]+)( \\(the root window\\))?");
    QString id = QString::number(w);
    for (;;) {
        const QRegularExpressionMatch m = parent.match(run("xwininfo", {"-tree", "-id", id}));
        if (!m.hasMatch())
            return QRect();
        if (!m.captured(2).isEmpty())
            break;
        // From here on the id is hexadecimal text where the first was decimal; xwininfo takes
        // both.
        id = m.captured(1);
    }
    const QString info = run("xwininfo", {"-id", id});
    // X counts the border outside width and height, so the rectangle grows by it on each side:
    // with a border of 1, 800x600 becomes 802x602.
    const int border = numberAfter(info, "Border width:");
    return QRect(numberAfter(info, "Absolute upper-left X:"), numberAfter(info, "Absolute upper-left Y:"),
                 numberAfter(info, "Width:"), numberAfter(info, "Height:"))
        .adjusted(-border, -border, border, border);
}

const QByteArray TesViewOnX::SETTINGS =
    "<?xml version=\"1.0\"?>\n<Settings><Language>en</Language><networking imageport=\"0\"/></Settings>\n";

// Returns once the main window is shown, the application has ended or the time is up; in the last
// two cases `main` stays 0, which tests have to check before using it.
TesViewOnX::TesViewOnX(const Desktop& desktop, const QStringList& args, const QByteArray& settings) : m_desktop(desktop)
{
    if (!settings.isEmpty()) {
        // The file object lives only in this block, so the settings are flushed and closed before
        // the application starts.
        QFile ini(QDir(desktop.home.path()).filePath(".tesview.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(settings);
    }
    m_app.setProcessEnvironment(desktop.env);
    m_app.setWorkingDirectory(desktop.home.path());
    m_app.setChildProcessModifier(endWithTheTest);
    m_app.start(QString(TESVIEW_BIN_DIR) + "/tesview", args);
    // The splash screen may still show beside it, and on a slow machine the countdown, which
    // bears the same name, may already have come.
    (void)TestWait::waitFor([&] { return m_app.state() == QProcess::NotRunning || (main = mainWindow()) != 0; },
                            TestWait::patience);
}

// Kills an application that still runs, so it saves nothing at that point. A test that needs its
// settings kept has to make it quit and wait with exitCode() first.
TesViewOnX::~TesViewOnX()
{
    stop(m_app);
}

// Waits for the end but does not ask for it; the test has to close the application beforehand. A
// crash or a kill reads as -1, which no normal exit status can be.
int TesViewOnX::exitCode()
{
    m_app.waitForFinished(int(TestWait::patience.count()));
    return m_app.exitStatus() == QProcess::NormalExit ? m_app.exitCode() : -1;
}

QList<WindowId> TesViewOnX::shown() const
{
    QList<WindowId> ids;
    const QString out =
        m_desktop.run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(m_app.processId())});
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
        ids.append(line.toULongLong());
    return ids;
}

QString TesViewOnX::name(WindowId w) const
{
    return m_desktop.run("xdotool", {"getwindowname", QString::number(w)}).trimmed();
}

// The size is what tells the main window from others of the same name: 800x600 passes, while
// anything narrower than 600 or lower than 400 does not.
WindowId TesViewOnX::mainWindow() const
{
    for (WindowId w : shown()) {
        const QSize at = size(w);
        if (at.width() >= 600 && at.height() >= 400 && name(w) == CAPTION)
            return w;
    }
    return 0;
}

// Depends on `main` from the constructor: while that is 0, the main window is not left out of the
// search.
WindowId TesViewOnX::other(const QString& title) const
{
    for (WindowId w : shown()) {
        if (w != main && name(w) == title)
            return w;
    }
    return 0;
}

// Gives up early when the application ends, since no window can come after that.
WindowId TesViewOnX::waitForOther(const QString& title) const
{
    WindowId w = 0;
    (void)TestWait::waitFor([&] { return !running() || (w = other(title)) != 0; }, TestWait::patience);
    return w;
}

// The focus belongs to the whole display, so the result may be a window of another program.
WindowId TesViewOnX::focus() const
{
    return m_desktop.run("xdotool", {"getwindowfocus"}).trimmed().toULongLong();
}

QList<WindowId> TesViewOnX::stacking() const
{
    QList<WindowId> order;
    const QString managed = m_desktop.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    static const QRegularExpression hex("0x[0-9a-f]+");
    // The window manager's list already runs from bottom to top and is taken as it stands.
    if (managed.contains("window id")) {
        for (const QRegularExpressionMatch& m : hex.globalMatch(managed))
            order.append(m.captured().toULongLong(nullptr, 16));
        return order;
    }
    const QString children = m_desktop.run("xwininfo", {"-root", "-children"});
    static const QRegularExpression child("^\\s+(0x[0-9a-f]+) ", QRegularExpression::MultilineOption);
    // xwininfo lists the topmost child first, so prepending turns the order round: lines A, B, C
    // become C, B, A. The pattern wants an id at the start of an indented line, which passes over
    // the lines about the root and its parent.
    for (const QRegularExpressionMatch& m : child.globalMatch(children))
        order.prepend(m.captured(1).toULongLong(nullptr, 16));
    return order;
}

// With the order {5, 9}, 9 is above 5 because 1 > 0. An upper window not in the list gives false;
// a lower one not in it has index -1, so any listed window counts as above it.
bool TesViewOnX::above(WindowId upper, WindowId lower) const
{
    const QList<WindowId> order = stacking();
    return order.contains(upper) && order.indexOf(upper) > order.indexOf(lower);
}

// Without a match, as for a window that is gone, both numbers become 0, and mainWindow() then
// passes the window over.
QSize TesViewOnX::size(WindowId w) const
{
    const QString shell = m_desktop.run("xdotool", {"getwindowgeometry", "--shell", QString::number(w)});
    static const QRegularExpression width("WIDTH=(\\d+)"), height("HEIGHT=(\\d+)");
    return {width.match(shell).captured(1).toInt(), height.match(shell).captured(1).toInt()};
}

// The point is relative to the window, but the click names no window: it goes through the server
// to whatever lies on top there, as a person's click would.
void TesViewOnX::click(WindowId w, int x, int y) const
{
    m_desktop.xdotool(
        {"mousemove", "--window", QString::number(w), QString::number(x), QString::number(y), "click", "1"});
}
