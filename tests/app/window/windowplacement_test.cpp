// The main window as the command line or the settings file place it: on the screen whatever size
// and place they ask for, and the settings keep what was shown. A closing countdown too long to
// count runs as long as it can, one at a time, and its Cancel ends it over any other dialog.
#include "keyfilter.h"
#include "mainwindow.h"
#include "startup.h"
#include "windowplacement.h"

#include "core/tesview.h"
#include "support/globalsguard.h"
#include "support/menus.h"
#include "support/modal.h"
#include "support/onscreen.h"
#include "support/shownwindow.h"
#include "support/waitfor.h"

#include <QGuiApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

} // namespace

TEST(WindowPlacement, FitsTheAvailableArea)
{
    struct Case
    {
        const char* what;
        QPoint pos;
        QSize size;
        QMargins frame;
        QRect available;
        QRect shown;
    };
    const QRect screen(0, 0, 1280, 1024);
    const QRect panelLeft(64, 0, 1216, 1024); // a panel takes the left edge
    const QMargins frame(4, 30, 4, 4);
    const Case cases[] = {
        {"fits already", {100, 50}, {800, 600}, {}, screen, {100, 50, 800, 600}},
        {"fits exactly", {0, 0}, {1280, 1024}, {}, screen, {0, 0, 1280, 1024}},
        {"huge size", {0, 0}, {99999999, 99999999}, {}, screen, {0, 0, 1280, 1024}},
        {"huge size far off", {INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, {}, screen, {0, 0, 1280, 1024}},
        {"right of and below the screen", {5000, 3000}, {800, 600}, {}, screen, {480, 424, 800, 600}},
        {"over the right and bottom edges", {1000, 900}, {800, 600}, {}, screen, {480, 424, 800, 600}},
        {"left of and above the screen", {-5000, -3000}, {800, 600}, {}, screen, {0, 0, 800, 600}},
        {"behind a panel", {0, 10}, {800, 600}, {}, panelLeft, {64, 10, 800, 600}},
        {"huge behind a panel", {0, 0}, {99999999, 99999999}, {}, panelLeft, {64, 0, 1216, 1024}},
        {"frame fits too", {0, 0}, {99999999, 99999999}, frame, screen, {0, 0, 1272, 990}},
        {"frame on the screen", {5000, 3000}, {800, 600}, frame, screen, {472, 390, 800, 600}},
        {"second screen", {1300, 20}, {800, 600}, {}, QRect(1280, 0, 1920, 1080), {1300, 20, 800, 600}},
        {"off a second screen", {5000, 20}, {800, 600}, {}, QRect(1280, 0, 1920, 1080), {2400, 20, 800, 600}},
        {"frame wider than the area",
         {9, 9},
         {500, 500},
         QMargins(300, 300, 300, 300),
         QRect(0, 0, 400, 400),
         {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(fitWindowGeometry(c.pos, c.size, c.frame, c.available)), text(c.shown)) << c.what;
}

// The offscreen platform's screen is known: the window shown from far too large or far away
// options lies on it, and the options that the settings file keeps say what is shown.
TEST(WindowPlacement, ShownMainWindowLiesOnTheScreenAndTheOptionsKeepIt)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_FALSE(available.isEmpty());
    struct Case
    {
        const char* what;
        QRect wanted;
        bool kept;
    };
    const Case cases[] = {
        {"/width:99999999 /height:99999999", QRect(0, 0, 99999999, 99999999), false},
        {"/posx:5000 /posy:3000", QRect(5000, 3000, 640, 600), false},
        {"both", QRect(5000, 3000, 99999999, 99999999), false},
        {"a window that fits", QRect(20, 30, 640, 600), true},
    };
    for (const Case& c : cases) {
        GlobalsGuard guard;
        ApplicationOptions& o = TesView::options;
        o.windowX = c.wanted.x();
        o.windowY = c.wanted.y();
        o.windowWidth = c.wanted.width();
        o.windowHeight = c.wanted.height();
        MainWindow window(false, 0, 0);
        showMainWindow(window);
        ASSERT_TRUE(TestWait::windowExposed(&window)) << c.what;
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(available.contains(frame)) << c.what << ": " << text(frame) << " on " << text(available);
        EXPECT_EQ(text(QRect(o.windowX, o.windowY, o.windowWidth, o.windowHeight)),
                  text(QRect(window.pos(), window.size())))
            << c.what;
        if (c.kept) {
            EXPECT_EQ(text(QRect(window.pos(), window.size())), text(c.wanted)) << c.what << " is kept";
        }
    }
}

// 429496730 seconds are 4294967300 ticks of the countdown, which wrapped round to 4: the window
// closed 0.4 s after the countdown appeared. The idle time may end again while the countdown runs
// (the pointer passed over the window, nobody pressed Cancel): that opened a second countdown over
// the first, the first stood still where it was, and Cancel ended only the second while the first's
// timer went on to the close. The idle time is an hour, so it ends only where the test ends it.
TEST(ClosingCountdown, TooLongToCountRunsAsTheLongest)
{
    GlobalsGuard guard;
    KeyFilter keys(3600, 429496730);
    const auto restore = qScopeGuard([installed = TesView::keyFilter] { TesView::keyFilter = installed; });
    TesView::keyFilter = &keys;
    MainWindow window(false, 3600, 429496730);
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

// A dialog left open shut the countdown out of the mouse and the keys as it shut out the window,
// File > Open as much as the options: a click on Cancel did nothing, and the window closed at the
// deadline whatever the person did. Cancel ends the countdown over either, in either language, and
// leaves the dialog open as the person left it. The countdown runs an hour: only Cancel ends it
// within the test. The first case is English, so the blocks' names are built in English, as the
// tests after this one expect them.
TEST(ClosingCountdown, CancelEndsItOverAnOpenDialog)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(TESVIEW_BIN_DIR "/../translations/de.qm")));
    const struct
    {
        const char* what;
        QTranslator* catalogue; // null: the program's own English
        QStringList menu;
        QString entry;
        QString cancel;
    } cases[] = {
        {"File > Open", nullptr, {"File"}, "Open", "Cancel"},
        {"Extras > Options", nullptr, {"Extras"}, "Options", "Cancel"},
        {"Datei > Öffnen", &german, {"Datei"}, "Öffnen", "Abbrechen"},
        {"Extras > Optionen", &german, {"Extras"}, "Optionen", "Abbrechen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.catalogue)
            QCoreApplication::installTranslator(c.catalogue);
        const auto english = qScopeGuard([&c] {
            if (c.catalogue)
                QCoreApplication::removeTranslator(c.catalogue);
        });
        GlobalsGuard guard;
        KeyFilter keys(3600, 3600);
        const auto restore = qScopeGuard([installed = TesView::keyFilter] { TesView::keyFilter = installed; });
        TesView::keyFilter = &keys;
        MainWindow window(false, 3600, 3600);
        window.resize(800, 600);
        ASSERT_TRUE(showWindow(window));
        const QList<QTimer*> timersBefore = window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        const auto countdownRuns = [&] {
            const QList<QTimer*> timers = window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
            return std::any_of(timers.cbegin(), timers.cend(),
                               [&](QTimer* t) { return !timersBefore.contains(t) && t->isActive(); });
        };
        QPointer<QDialog> left;
        answerNextModal<QDialog>([&](QDialog* dialog) {
            left = dialog;
            keys.inactivityTimer()->start(1); // the idle time is over
            QProgressDialog* countdown = nullptr;
            if (!TestWait::waitFor([&] {
                    countdown = window.findChild<QProgressDialog*>();
                    return countdown && countdown->isVisible();
                })) {
                ADD_FAILURE() << "no countdown came";
                dialog->reject();
                return;
            }
            // Delivered as the window system delivers a person's click, which a window shut out by
            // a modal dialog never receives.
            const ::testing::AssertionResult cancelled = clickLands(shownButton(countdown, c.cancel));
            EXPECT_TRUE(cancelled);
            if (!cancelled) {
                dialog->reject();
                return;
            }
            EXPECT_TRUE(TestWait::waitFor([&] { return !countdownRuns(); }))
                << "the countdown still runs to the close after a click on its Cancel";
            EXPECT_TRUE(dialog->isVisible()) << "the dialog went with the countdown";
            pressKey(dialog, Qt::Key_Escape);
        });
        chooseEntry(window, c.menu, c.entry);
        EXPECT_TRUE(left.isNull() || !left->isVisible()) << "the dialog stayed open";
        EXPECT_FALSE(countdownRuns());
        EXPECT_TRUE(window.isVisible());
    }
}
