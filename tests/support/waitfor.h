#pragma once

// Waiting in tests. A test waits for the condition it expects, with a deadline, and never for a fixed
// time: on a busy build machine a fixed wait is too short, on an idle one it is time lost. The
// deadline is generous because it costs nothing when the condition comes.
//
// Part of the test-support library (tests/support): #include "support/waitfor.h".

#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <thread>

namespace TestWait {

// Long enough for a machine running other work beside the tests.
inline constexpr std::chrono::milliseconds deadline{10000};

// What a test gives something it waits for that comes of itself, such as a message or a process's
// end: on an idle machine it comes at once, beside a build and under a sanitizer it may take many
// seconds. Only what never comes waits this long, and the test still fails within ctest's own
// time-out.
inline constexpr std::chrono::milliseconds patience = std::chrono::minutes(5);

// What a test gives a window of its own to be shown or to become active. The toolkit's own events
// bring it, within seconds on the busiest machine; a test waits for many windows, and one that
// never comes fails the test long before ctest's time-out ends the whole executable.
inline constexpr std::chrono::milliseconds windowPatience = std::chrono::minutes(1);

// QTest's waits for a window, with a test's patience instead of their five seconds. A widget's
// window is waited for until the application has made it its active window, which gives it the
// keys and the focus: QWindow::isActive, which QTest asks, already holds for a dialog while only
// the window it stands over is active.
template <typename Window>
[[nodiscard]] bool windowActive(Window* window)
{
    if constexpr (requires { window->isActiveWindow(); })
        return QTest::qWaitFor([window] { return window->isActiveWindow(); }, int(windowPatience.count()));
    else
        return QTest::qWaitForWindowActive(window, int(windowPatience.count()));
}

template <typename Window>
[[nodiscard]] bool windowExposed(Window* window)
{
    return QTest::qWaitForWindowExposed(window, int(windowPatience.count()));
}

// Runs the event loop until cond holds; false when it still does not hold at the deadline.
template <typename Cond>
[[nodiscard]] bool waitFor(Cond cond, std::chrono::milliseconds limit = deadline)
{
    return QTest::qWaitFor(cond, int(limit.count()));
}

// As waitFor, but without running the event loop: for a thread that has none, such as the program
// thread inside a block's step.
template <typename Cond>
[[nodiscard]] bool waitStill(Cond cond, std::chrono::milliseconds limit = deadline)
{
    QDeadlineTimer end(limit);
    while (!cond()) {
        if (end.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// For checking that something does NOT happen where no later event proves that it could have: runs
// the event loop for the given span and returns false as soon as cond fails. Keep the span short;
// it is the one place where a test spends a fixed time.
template <typename Cond>
[[nodiscard]] bool holdsFor(Cond cond, std::chrono::milliseconds span)
{
    QDeadlineTimer end(span);
    while (!end.hasExpired()) {
        if (!cond())
            return false;
        QTest::qWait(int(std::min<qint64>(5, std::max<qint64>(1, end.remainingTime()))));
    }
    return cond();
}

// As holdsFor, but without running the event loop, for a condition that another thread changes while
// the test's own objects must stay still (a listener that would otherwise take what waits for it).
template <typename Cond>
[[nodiscard]] bool holdsStill(Cond cond, std::chrono::milliseconds span)
{
    QDeadlineTimer end(span);
    while (!end.hasExpired()) {
        if (!cond())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return cond();
}

} // namespace TestWait
