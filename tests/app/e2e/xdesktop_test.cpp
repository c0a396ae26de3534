// The tests' own X server leaves nothing in /tmp, however it ends.
#include "xdesktop.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Whether a socket is bound at that path in the file system, as the kernel lists its sockets: a
// file there that no socket holds is what an ended server of someone else left.
bool socketBoundAt(const QString& path)
{
    QFile sockets(QStringLiteral("/proc/net/unix"));
    if (!sockets.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray listed = ' ' + QFile::encodeName(path);
    for (QByteArray line = sockets.readLine(); !line.isEmpty(); line = sockets.readLine()) {
        if (line.trimmed().endsWith(listed))
            return true;
    }
    return false;
}

} // namespace

// A server that is killed leaves the socket file it listens on in /tmp/.X11-unix behind: this one
// listens on none, and its clients reach it through its abstract socket.
TEST(DesktopOnX, TheServerListensOnNoFileInTmp)
{
    Desktop desktop("");
    REQUIRE_DESKTOP(desktop);
    const QString display = desktop.env.value("DISPLAY").mid(1);
    ASSERT_TRUE(socketBoundAt("@/tmp/.X11-unix/X" + display)) << "the kernel's list shows the server";
    EXPECT_FALSE(socketBoundAt("/tmp/.X11-unix/X" + display));
    EXPECT_EQ(desktop.run("xdotool", {"getdisplaygeometry"}).trimmed(), "1280 1024");
}
