// Files handed to the running TesView by later starts, on a real X server with a window manager
// and without one: the window comes in front for them, and what it must not cover stays in sight.
#include "screenreader.h"
#include "xdesktop.h"

#include "support/waitfor.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A later start, which hands its file to the running one and ends.
int handOver(const Desktop& desktop, const QString& file)
{
    TesViewOnX later(desktop, {file}, {});
    return later.exitCode();
}

} // namespace

// A program that cannot be opened, handed over, shows its error box over the window; a further
// file handed over brings the window in front, and the box stays in front of it, and so do two:
// a click on a box's OK answers it. Without a window manager the window came over the box, and,
// blocked by the box behind it, took no click.
TEST(HandOverOnX, TheWindowBroughtInFrontLeavesItsBoxesInFront)
{
    for (const char* manager : {"", "openbox"}) {
        SCOPED_TRACE(*manager ? manager : "no window manager");
        Desktop desktop(manager);
        REQUIRE_DESKTOP(desktop);
        const ScreenReader reader(desktop);
        if (!reader.missing.isEmpty())
            GTEST_SKIP() << "not installed: " << reader.missing.toStdString();
        ASSERT_TRUE(reader.ready) << "no accessibility bus";
        const QDir home(desktop.home.path());
        const QString program = home.filePath("hello.tsn");
        QFile::copy(QString(TESVIEW_EXAMPLES) + "/hello.tsn", program);
        for (const int broken : {1, 2}) {
            SCOPED_TRACE(broken == 1 ? "one box" : "two boxes");
            TesViewOnX tesview(desktop, {});
            ASSERT_NE(tesview.main, 0u) << "no window came";
            const auto boxes = [&] {
                QList<WindowId> found;
                for (WindowId w : tesview.shown()) {
                    if (w != tesview.main && tesview.name(w) == CAPTION)
                        found.append(w);
                }
                return found;
            };
            for (int i = 1; i <= broken; ++i) {
                // Names of one length: the boxes are of one size, one over the other.
                const QString file = home.filePath(QStringLiteral("broken%1.tsn").arg(i));
                ASSERT_TRUE(write(file, "not a program"));
                EXPECT_EQ(handOver(desktop, file), 0);
                ASSERT_TRUE(TestWait::waitFor([&] { return boxes().size() == i; }, TestWait::windowPatience))
                    << "no error box came";
            }
            EXPECT_EQ(handOver(desktop, program), 0);
            ASSERT_FALSE(reader.waitForPlace("page tab", "hello").isEmpty()) << "the program handed over did not open";
            for (WindowId box : boxes())
                EXPECT_TRUE(tesview.above(box, tesview.main)) << "the window came in front of its box";
            for (int left = broken - 1; left >= 0; --left) {
                const QRect ok = reader.waitForPlace("push button", "OK");
                ASSERT_FALSE(ok.isEmpty()) << "no OK button shows";
                desktop.click(ok.center());
                const bool answered =
                    TestWait::waitFor([&] { return boxes().size() == left; }, TestWait::windowPatience);
                EXPECT_TRUE(answered) << "a click on OK did not answer the box";
                if (!answered)
                    break;
            }
        }
    }
}

// The countdown to the idle close asks to stay on top; without a window manager the window brought
// in front for a file handed over covered it, and the close came unseen.
TEST(HandOverOnX, TheWindowBroughtInFrontLeavesTheCountdownInFront)
{
    Desktop desktop("");
    REQUIRE_DESKTOP(desktop);
    const ScreenReader reader(desktop);
    if (!reader.missing.isEmpty())
        GTEST_SKIP() << "not installed: " << reader.missing.toStdString();
    ASSERT_TRUE(reader.ready) << "no accessibility bus";
    const QString program = QDir(desktop.home.path()).filePath("hello.tsn");
    QFile::copy(QString(TESVIEW_EXAMPLES) + "/hello.tsn", program);
    TesViewOnX tesview(desktop, {"/timeout1:1", "/timeout2:600"});
    ASSERT_NE(tesview.main, 0u) << "no window came";
    const WindowId countdown = tesview.waitForOther(CAPTION);
    ASSERT_NE(countdown, 0u) << "no countdown came";
    EXPECT_EQ(handOver(desktop, program), 0);
    ASSERT_FALSE(reader.waitForPlace("page tab", "hello").isEmpty()) << "the program handed over did not open";
    EXPECT_TRUE(tesview.above(countdown, tesview.main)) << "the window came in front of the countdown";
}
