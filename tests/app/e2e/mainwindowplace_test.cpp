// The main window on a real X server, as window managers frame it: the title bar by which a person
// moves the window lies on the screen at every start, and the next start shows the window where
// the last one left it.
#include "xdesktop.h"

#include "support/waitfor.h"

#include <gtest/gtest.h>

namespace {

std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

} // namespace

// A fresh home, the place an earlier version saved with the title bar above the screen, and a
// window that fits only without its frame: each start shows the whole frame on the work area;
// Ctrl+Q keeps the place, and the next start shows the frame there again, not moved by the frame's
// size. The toolkit placed the window's inner area where the frame's place was asked for, so under
// openbox the title bar stood at -20, and Ctrl+Q saved that.
TEST(MainWindowOnX, ItsWholeFrameLiesOnTheScreenAndTheNextStartShowsItThere)
{
    const struct
    {
        const char* what;
        const char* window;
    } starts[] = {
        {"a fresh home", ""},
        {"a place above the screen", R"(<MainwindowSettings posx="-1" posy="-20" sizex="800" sizey="600"/>)"},
        {"a window that fits only without its frame",
         R"(<MainwindowSettings posx="480" posy="424" sizex="800" sizey="600"/>)"},
    };
    for (const char* manager : {"openbox", "icewm", ""}) {
        SCOPED_TRACE(*manager ? manager : "no window manager");
        Desktop desktop(manager);
        REQUIRE_DESKTOP(desktop);
        for (const auto& start : starts) {
            SCOPED_TRACE(start.what);
            QRect left;
            {
                TesViewOnX tesview(
                    desktop, {},
                    QByteArray(
                        "<?xml version=\"1.0\"?>\n<Settings><Language>en</Language><networking imageport=\"0\"/>")
                        + start.window + "</Settings>\n");
                ASSERT_NE(tesview.main, 0u) << "no window came";
                const QRect available = desktop.available();
                EXPECT_TRUE(TestWait::waitFor([&] { return available.contains(left = desktop.frame(tesview.main)); },
                                              TestWait::windowPatience))
                    << text(left) << " on " << text(available);
                // Without a window manager nothing gives the window the keys.
                desktop.xdotool({"windowfocus", "--sync", QString::number(tesview.main)});
                tesview.key("ctrl+q");
                EXPECT_EQ(tesview.exitCode(), 0);
            }
            TesViewOnX again(desktop, {}, {});
            ASSERT_NE(again.main, 0u) << "no window came the second time";
            QRect shown;
            EXPECT_TRUE(TestWait::waitFor([&] { return (shown = desktop.frame(again.main)) == left; },
                                          TestWait::windowPatience))
                << text(shown) << " where the last start left " << text(left);
        }
    }
}
