/*
 * Checks how a running instance's socket gets its name and its place, and that the directory for
 * it belongs to one user alone. Names are built from the program id, user and display, then joined
 * to a directory into a path short enough for a Unix socket. The directory tests use real files,
 * links, sockets and permissions below a temporary folder. The last one plays a second user by
 * giving entries away, which needs root, and follows what is removed when an open directory is
 * tightened.
 */
#include "instancename.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

TEST(InstanceName, SocketNameSeparatesUsersAndDisplays)
{
    const QString id = QStringLiteral("Kalvo Lernova Tesvaron View");
    struct Case
    {
        const char* user;
        const char* display;
        const char* expected;
    };
    // Spaces, colons and slashes become underscores, while dots stay. "../evil" turns into
    // ".._evil", which holds no separator and so cannot lead out of the directory. An empty
    // display drops its part together with the hyphen.
    const Case cases[] = {
        {"alice", ":0", "Kalvo_Lernova_Tesvaron_View-alice-_0"},
        {"bob", ":0", "Kalvo_Lernova_Tesvaron_View-bob-_0"},
        {"alice", ":1.0", "Kalvo_Lernova_Tesvaron_View-alice-_1.0"},
        {"alice", "", "Kalvo_Lernova_Tesvaron_View-alice"},
        {"../evil", "host/x:0", "Kalvo_Lernova_Tesvaron_View-.._evil-host_x_0"},
    };
    QStringList seen;
    for (const Case& c : cases) {
        const QString name = InstanceName::socketName(id, QString::fromUtf8(c.user), QString::fromUtf8(c.display));
        EXPECT_EQ(name, QString::fromUtf8(c.expected)) << c.user << " " << c.display;
        // The names must differ from each other as well, or two users or two displays would share
        // one socket.
        EXPECT_FALSE(seen.contains(name));
        seen << name;
    }
}

TEST(InstanceName, CurrentUserAndPrivateDirectory)
{
    EXPECT_FALSE(InstanceName::currentUserName().isEmpty());
    const QString dir = InstanceName::privateSocketDirectory();
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_TRUE(InstanceName::isPrivateDirectory(dir));
}

TEST(InstanceName, EnsurePrivateDirectoryTightensOrRefuses)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString created = base.filePath(QStringLiteral("new"));
    EXPECT_TRUE(InstanceName::ensurePrivateDirectory(created));
    EXPECT_TRUE(InstanceName::isPrivateDirectory(created));

    const QString open = base.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkdir(open));
    // The mode given to mkdir is reduced by the umask, so the directory is opened to everyone with
    // an explicit chmod.
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    EXPECT_FALSE(InstanceName::isPrivateDirectory(open));
    EXPECT_TRUE(InstanceName::ensurePrivateDirectory(open));
    EXPECT_TRUE(InstanceName::isPrivateDirectory(open));

    const QString link = base.filePath(QStringLiteral("link"));
    // The link leads to a directory that is private already. It is refused all the same, so the
    // check has to look at the link itself and not at its target.
    ASSERT_TRUE(QFile::link(created, link));
    EXPECT_FALSE(InstanceName::ensurePrivateDirectory(link));

    const QString file = base.filePath(QStringLiteral("file"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(InstanceName::ensurePrivateDirectory(file));
    EXPECT_FALSE(InstanceName::ensurePrivateDirectory(QString()));
}

TEST(InstanceName, OverlongSocketPathFallsBackToAHash)
{
    // The directory has 45 characters, and "/app-user" brings the path to 54, short enough to be
    // used unchanged.
    const QString dir = QStringLiteral("/tmp/") + QString(40, u'd');
    const QString shortPath = InstanceName::socketPath(dir, QStringLiteral("app-user"));
    EXPECT_EQ(shortPath, dir + QStringLiteral("/app-user"));

    // With 80 letters and "-alice" the full path would have 132 characters, more than a Unix
    // socket address holds. Both names begin with the same 80 letters, so cutting them off would
    // make them equal; the hash has to depend on the end of the name too.
    const QString longA = InstanceName::socketPath(dir, QString(80, u'a') + QStringLiteral("-alice"));
    const QString longB = InstanceName::socketPath(dir, QString(80, u'a') + QStringLiteral("-bob"));
    EXPECT_TRUE(longA.startsWith(dir + QStringLiteral("/si-")));
    EXPECT_LE(QFile::encodeName(longA).size(), 100);
    EXPECT_NE(longA, longB);
}

namespace {

// The user id that stands for somebody else. It must differ from the user running the test, which
// is root wherever this id is used.
constexpr uid_t kOtherUser = 65534;

enum class Kind { File, Folder, Link, Socket };

// Creates one entry of the given kind and tells whether that worked. The target matters for links
// only and need not exist.
bool makeEntry(const QString& path, Kind kind, const QString& target = QString())
{
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::Folder:
        return ::mkdir(native.constData(), 0777) == 0;
    case Kind::Link:
        return ::symlink(QFile::encodeName(target).constData(), native.constData()) == 0;
    case Kind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // A path that would fill the whole field is refused as well, which leaves room for the
        // closing zero that the cleared address provides.
        if (size_t(native.size()) >= sizeof address.sun_path)
            return false;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        // Binding creates the socket file, and closing the descriptor does not remove it. The
        // entry stays on disk with nobody listening.
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }
    case Kind::File:
        break;
    }
    // The temporary QFile creates an empty file and closes it when it is destroyed.
    return QFile(path).open(QIODevice::WriteOnly);
}

// Uses lstat, so a link counts as present by itself, whatever has become of its target.
bool exists(const QString& path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

// While the socket directory was open, other users could leave anything in it: a socket at our
// name, a lock file, links out of it, folders of their own. Once it is tightened, all of theirs
// goes, and nothing of ours, inside or outside it.
TEST(InstanceName, ATightenedDirectoryIsClearedOfOtherUsersEntries)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "entries of another user need root";
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // The links in the table lead here. Clearing may remove the links, but the file in this folder
    // must survive.
    const QString outside = base.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(makeEntry(outside, Kind::Folder));
    ASSERT_TRUE(makeEntry(outside + QStringLiteral("/kept"), Kind::File));
    const QString open = base.filePath(QStringLiteral("open"));
    ASSERT_TRUE(makeEntry(open, Kind::Folder));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    // Entries are created in this order, so a folder has to stand before what it contains. The
    // flag says which ones are given to the other user.
    const struct
    {
        const char* name;
        Kind kind;
        bool theirs;
        QString target;
    } entries[] = {
        {"app-user-_0", Kind::Socket, true, {}},
        {"app-user-_0.lock", Kind::File, true, {}},
        {"link-to-a-file", Kind::Link, true, outside + QStringLiteral("/kept")},
        {"link-to-a-folder", Kind::Link, true, outside},
        {"folder", Kind::Folder, true, {}},
        {"folder/inner", Kind::Folder, true, {}},
        {"folder/inner/file", Kind::File, true, {}},
        {"folder/inner/link-out", Kind::Link, true, outside},
        {"folder/left-by-root", Kind::File, false, {}},
        {"mine", Kind::File, false, {}},
        {"my-socket", Kind::Socket, false, {}},
        {"my-folder", Kind::Folder, false, {}},
    };
    for (const auto& e : entries) {
        const QString path = open + u'/' + QString::fromUtf8(e.name);
        ASSERT_TRUE(makeEntry(path, e.kind, e.target)) << e.name;
        if (e.theirs) {
            // lchown changes the owner of the link itself. Plain chown would follow it and give
            // away the folder or file outside.
            ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), kOtherUser, kOtherUser), 0) << e.name;
        }
    }

    EXPECT_TRUE(InstanceName::ensurePrivateDirectory(open));
    EXPECT_TRUE(InstanceName::isPrivateDirectory(open));
    for (const auto& e : entries) {
        // What lies inside the other user's folder goes with it, even the file root left there. So
        // just "mine", "my-socket" and "my-folder" are expected to remain.
        const bool inTheirFolder = QByteArray(e.name).startsWith("folder/");
        EXPECT_EQ(exists(open + u'/' + QString::fromUtf8(e.name)), !e.theirs && !inTheirFolder) << e.name;
    }
    EXPECT_TRUE(exists(outside + QStringLiteral("/kept"))) << "a link was followed";

    // A directory that was private already is nobody else's to have filled: it stays as it is.
    const QString theirs = open + QStringLiteral("/theirs");
    // Puts another user's file into the directory after it was tightened. The second call finds
    // nothing to tighten, so it must not clear anything.
    ASSERT_TRUE(makeEntry(theirs, Kind::File));
    ASSERT_EQ(::lchown(QFile::encodeName(theirs).constData(), kOtherUser, kOtherUser), 0);
    EXPECT_TRUE(InstanceName::ensurePrivateDirectory(open));
    EXPECT_TRUE(exists(theirs));
}
