// The main window as the command line or the settings file place it: on the screen whatever size
// and place they ask for, and the settings keep what was shown.
#include "mainwindow.h"
#include "startup.h"
#include "windowplacement.h"

#include "core/tesview.h"
#include "support/globalsguard.h"
#include "support/shownwindow.h"
#include "support/waitfor.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// Both tests compare rectangles through this text, for example "480,424 800x600", so a failure
// prints position and size readably instead of as raw bytes.
std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

} // namespace

// Calls the placement calculation with plain values and opens no window, so screens and frames of
// any shape can be tried. The position is that of the frame's corner, while the size leaves the
// frame out.
TEST(WindowPlacement, FitsTheAvailableArea)
{
    struct Case
    {
        const char* what;
        QPoint pos;
        QSize size;
        // Left, top, right and bottom space that the frame adds around the size; empty margins
        // mean no frame.
        QMargins frame;
        QRect available;
        QRect shown;
    };
    const QRect screen(0, 0, 1280, 1024);
    const QRect panelLeft(64, 0, 1216, 1024); // a panel takes the left edge
    const QMargins frame(4, 30, 4, 4);
    // A size is first cut to the area less the frame, and then the position is pulled back until
    // the whole window fits. At 5000,3000 an 800x600 window lands on 1280-800=480 and
    // 1024-600=424; the frame takes another 8 and 34, giving 472 and 390. The INT_MAX row has sums
    // of position and size that a 32-bit int cannot hold. In the last row the frame alone needs
    // 600 of 400 pixels, and the size stops at 1x1 instead of going negative.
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
        // The cases overwrite options shared by the whole process. Being declared before the
        // window, the guard is destroyed after it.
        GlobalsGuard guard;
        ApplicationOptions& o = TesView::options;
        o.windowX = c.wanted.x();
        o.windowY = c.wanted.y();
        o.windowWidth = c.wanted.width();
        o.windowHeight = c.wanted.height();
        MainWindow window(false, 0, 0);
        showMainWindow(window);
        ASSERT_TRUE(TestWait::windowExposed(&window)) << c.what;
        // Includes the title bar and borders, so the check below fails if only the contents lie on
        // the screen.
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(available.contains(frame)) << c.what << ": " << text(frame) << " on " << text(available);
        // For a top-level window pos() counts the frame and size() does not, the same mixture that
        // fitWindowGeometry takes.
        EXPECT_EQ(text(QRect(o.windowX, o.windowY, o.windowWidth, o.windowHeight)),
                  text(QRect(window.pos(), window.size())))
            << c.what;
        // This case needs a screen that reaches at least 660x630, plus any frame.
        if (c.kept) {
            EXPECT_EQ(text(QRect(window.pos(), window.size())), text(c.wanted)) << c.what << " is kept";
        }
    }
}
