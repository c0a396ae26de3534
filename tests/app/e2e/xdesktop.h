#pragma once

// TesView on a real X server of the test's own, with a window manager or none, driven as a person
// drives it and seen as the server shows it. The offscreen platform stacks no windows, frames
// none and runs no drags: these runs start an X server and drive the application with xdotool,
// through the server, as a person's mouse and keys would.

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using WindowId = qulonglong;

// A child of the test ends with it, however the test ends: a QProcess's child process modifier.
void endWithTheTest();
// A process ended and waited for.
void stop(QProcess& p);

// The name of the main window and of the closing countdown.
extern const QString CAPTION;

// In a test body: skips the test where a tool the desktop needs is not installed, and fails it where
// its X server did not start.
#define REQUIRE_DESKTOP(desktop)                                                                                       \
    do {                                                                                                               \
        if (!(desktop).missing.isEmpty())                                                                              \
            GTEST_SKIP() << "not installed: " << (desktop).missing.toStdString();                                      \
        ASSERT_TRUE((desktop).ready) << "the X server did not start";                                                  \
    } while (false)

// An X server on a display it chooses itself, with a window manager ("openbox", "icewm") or with
// none (an empty name), and a session bus of its own, as a person's desktop has.
class Desktop
{
public:
    explicit Desktop(const QString& windowManager);
    ~Desktop();

    // A tool's output on this display.
    QString run(const QString& tool, const QStringList& args) const;
    void xdotool(const QStringList& args) const { run("xdotool", args); }
    // A click at a point of the screen.
    void click(const QPoint& at) const;

    // Where windows go: the work area the window manager leaves free of its panels, else the
    // whole screen.
    QRect available() const;
    // The window and what the window manager has put round it, border included, as the server
    // places it on the screen.
    QRect frame(WindowId w) const;

    QString missing; // the tools this machine lacks
    bool ready = false;
    QTemporaryDir home;
    QProcessEnvironment env;

private:
    QProcess m_server;
    QProcess m_bus;
    QProcess m_manager;
};

// TesView on the desktop, and its windows as the X server shows them.
class TesViewOnX
{
public:
    // The image port 0 lets the system choose: no run depends on a port something else holds.
    // English, chosen there, holds whatever the machine's locale.
    static const QByteArray SETTINGS;

    // A run whose settings file holds `settings`; with none, the file an earlier run left stays.
    TesViewOnX(const Desktop& desktop, const QStringList& args, const QByteArray& settings = SETTINGS);
    ~TesViewOnX();

    bool running() const { return m_app.state() == QProcess::Running; }
    int exitCode();

    // The application's windows the server shows.
    QList<WindowId> shown() const;
    QString name(WindowId w) const;
    // The main window: the shown window of the application named as it is, and as large as the
    // smallest main window TesView shows; 0 while there is none.
    WindowId mainWindow() const;
    // A shown window of the application other than the main window, named so; 0 when none is.
    WindowId other(const QString& title) const;
    WindowId waitForOther(const QString& title) const;
    WindowId focus() const;

    // The windows from the bottom to the top: as the window manager stacks the windows it manages,
    // else as the server stacks the root window's children.
    QList<WindowId> stacking() const;
    bool above(WindowId upper, WindowId lower) const;

    QSize size(WindowId w) const;
    // A click at a point of a window.
    void click(WindowId w, int x, int y) const;
    // Keys pressed one after the other: "ctrl+a Right".
    void key(const QString& keys) const { m_desktop.xdotool(QStringList{"key"} + keys.split(' ')); }

    WindowId main = 0;

private:
    const Desktop& m_desktop;
    QProcess m_app;
};
