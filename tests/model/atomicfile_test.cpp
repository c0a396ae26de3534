#include "core/atomicfile.h"
#include "core/regularfile.h"
#include "support/halfwaysave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString& name)
{
    return QFile::encodeName(name);
}

struct stat lstatOf(const QString& name)
{
    struct stat st = {};
    ::lstat(encoded(name).constData(), &st);
    return st;
}

struct stat statOf(const QString& name)
{
    struct stat st = {};
    ::stat(encoded(name).constData(), &st);
    return st;
}

QByteArray contents(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A socket file, as a running program leaves one behind.
bool makeSocket(const QString& name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray path = encoded(name);
    if (fd < 0 || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

} // namespace

// A save onto a FIFO, a device, a socket or a folder, named or reached through a link, is refused
// with the reason before anything is opened or replaced: the node stays what it was. Opening the
// FIFO would hang this test; a link to /dev/null, saved by root, would have replaced /dev/null.
TEST(AtomicFileTest, WhatIsNoRegularFileIsRefusedAndLeftAsItWas)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.tsn");
    ASSERT_EQ(::mkfifo(encoded(fifo).constData(), 0644), 0);
    ASSERT_TRUE(makeSocket(dir.filePath("socket.tsn")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.tsn"));
    ASSERT_TRUE(QFile::link("fifo.tsn", dir.filePath("tofifo.tsn")));
    ASSERT_TRUE(QFile::link("tofifo.tsn", dir.filePath("tolink.tsn")));
    QStringList names{"fifo.tsn", "socket.tsn", "folder.tsn", "tofifo.tsn", "tolink.tsn"};
    // A device node of its own, where the system lets this user make one (root does): the same
    // device as /dev/null, which a test must not put at risk.
    if (::mknod(encoded(dir.filePath("device.tsn")).constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
        ASSERT_TRUE(QFile::link("device.tsn", dir.filePath("todevice.tsn")));
        names << "device.tsn"
              << "todevice.tsn";
    }
    const QStringList before = entries(dir.path());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        const struct stat node = lstatOf(path), target = statOf(path);
        QString reason;
        EXPECT_FALSE(writeFileAtomically(path, "<model/>", &reason));
        EXPECT_EQ(reason.toStdString(), RegularFile::notRegularText().toStdString());
        const struct stat nodeAfter = lstatOf(path), targetAfter = statOf(path);
        EXPECT_EQ(nodeAfter.st_mode, node.st_mode);
        EXPECT_EQ(nodeAfter.st_ino, node.st_ino);
        EXPECT_EQ(targetAfter.st_mode, target.st_mode);
        EXPECT_EQ(targetAfter.st_ino, target.st_ino);
        EXPECT_EQ(targetAfter.st_rdev, target.st_rdev);
    }
    EXPECT_EQ(entries(dir.path()), before);
    EXPECT_TRUE(entries(dir.filePath("folder.tsn")).isEmpty());
}

// From its creation on, the file a save writes lets nobody do more than the file it replaces: a
// save that dies while writing leaves a file with the old owner, group and mode, not one every
// user may read. A finished save keeps them too, also for a file root saves for another user.
TEST(AtomicFileTest, TheNewFileNeverGrantsMoreThanTheOldOne)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("secret.tsn");
    ASSERT_TRUE(writeFile(name, "old"));
    ASSERT_EQ(::chmod(encoded(name).constData(), 0600), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(encoded(name).constData(), 4242, 4343), 0);
    }
    const struct stat old = statOf(name);

    ASSERT_TRUE(saveDiesHalfway(name, QByteArray(4096, 'n')));
    const QStringList left = entries(dir.path());
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    const struct stat leftover = statOf(dir.filePath(left.at(left.at(0) == "secret.tsn" ? 1 : 0)));
    EXPECT_EQ(leftover.st_mode & 07777, 0600u);
    EXPECT_EQ(leftover.st_uid, old.st_uid);
    EXPECT_EQ(leftover.st_gid, old.st_gid);

    const QByteArray bytes = "<model/>";
    for (const mode_t mode : {0600, 0640, 02664}) {
        ASSERT_EQ(::chmod(encoded(name).constData(), mode), 0);
        ASSERT_TRUE(writeFileAtomically(name, bytes));
        const struct stat now = statOf(name);
        EXPECT_EQ(now.st_mode & 07777, mode);
        EXPECT_EQ(now.st_uid, old.st_uid);
        EXPECT_EQ(now.st_gid, old.st_gid);
        EXPECT_EQ(contents(name), bytes);
    }
    EXPECT_EQ(entries(dir.path()), QStringList({"secret.tsn"}));
}

namespace {

// Users and groups of a class at school, by number: nobody needs to know them by name.
constexpr uid_t PUPIL = 65534, TEACHER = 4242;
constexpr gid_t PUPILS = 65534, CLASS = 4300, TEACHERS = 4301;

struct Account
{
    uid_t uid;
    gid_t gid;
};

// A folder and the one file in it, as root sets them up, and who saves the file.
struct SharedFile
{
    const char* what;
    Account folderOwner;
    mode_t folderMode;
    Account fileOwner;
    mode_t fileMode;
    std::vector<gid_t> pupilGroups;
    rlim_t sizeLimit = RLIM_INFINITY;
    // What the save says: empty when it succeeds.
    QString refusal = QString();
};

// Saves as the pupil in a child process that gives up root; the reason, or "" when it saved.
QString saveAsPupil(const QString& name, const QByteArray& bytes, const SharedFile& c)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::setgroups(c.pupilGroups.size(), c.pupilGroups.data()) != 0 || ::setgid(PUPILS) != 0
            || ::setuid(PUPIL) != 0)
            ::_exit(2);
        ::umask(022);
        const rlimit limit{c.sizeLimit, c.sizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        QString reason;
        const QByteArray said = writeFileAtomically(name, bytes, &reason) ? QByteArray() : reason.toUtf8();
        const bool told = ::write(channel[1], said.constData(), size_t(said.size())) == said.size();
        ::_exit(told ? 0 : 3);
    }
    ::close(channel[1]);
    QByteArray said;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the pupil's process failed";
    return QString::fromUtf8(said);
}

} // namespace

// Two pupils and a teacher share a computer. A save keeps who may read and write the file; where a
// rename cannot keep that (the file is another user's, its group is one the pupil is not in, the
// folder is the teacher's), the file is written in place, as far as its own permissions let the
// pupil, and a refused write leaves it whole.
TEST(AtomicFileTest, ASaveKeepsWhoMayUseTheFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    const Account root{0, 0}, classFolder{0, CLASS}, pupil{PUPIL, PUPILS};
    const SharedFile cases[] = {
        {"the pupil's own file", classFolder, 02775, pupil, 0640, {CLASS}},
        {"the pupil's file of the teachers' group", classFolder, 02775, {PUPIL, TEACHERS}, 0660, {CLASS}},
        {"the teacher's file, the pupil in its group",
         classFolder,
         02775,
         {TEACHER, TEACHERS},
         0664,
         {CLASS, TEACHERS}},
        {"the pupil's file in the teacher's folder", {TEACHER, TEACHERS}, 0755, pupil, 0600, {}},
        {"a file of the pupil's group in root's folder", root, 0755, {0, CLASS}, 0660, {CLASS}},
        {"the teacher's file, the pupil outside its group",
         classFolder,
         02775,
         {TEACHER, TEACHERS},
         0664,
         {CLASS},
         RLIM_INFINITY,
         "The file is write-protected."},
        {"a disk that is full in the teacher's folder",
         {TEACHER, TEACHERS},
         0755,
         pupil,
         0600,
         {},
         100,
         "File too large"},
    };
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
    const QByteArray old(300, 'o'), bytes = "<model>saved</model>";
    for (const SharedFile& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.filePath(QString::number(&c - cases));
        const QString name = folder + "/program.tsn";
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_TRUE(writeFile(name, old));
        ASSERT_EQ(::chown(encoded(name).constData(), c.fileOwner.uid, c.fileOwner.gid), 0);
        ASSERT_EQ(::chmod(encoded(name).constData(), c.fileMode), 0);
        ASSERT_EQ(::chown(encoded(folder).constData(), c.folderOwner.uid, c.folderOwner.gid), 0);
        ASSERT_EQ(::chmod(encoded(folder).constData(), c.folderMode), 0);

        EXPECT_EQ(saveAsPupil(name, c.refusal.isEmpty() ? bytes : QByteArray(200, 'x'), c).toStdString(),
                  c.refusal.toStdString());
        const struct stat now = statOf(name);
        EXPECT_EQ(now.st_uid, c.fileOwner.uid);
        EXPECT_EQ(now.st_gid, c.fileOwner.gid);
        EXPECT_EQ(now.st_mode & 07777, c.fileMode);
        EXPECT_EQ(contents(name).toStdString(), (c.refusal.isEmpty() ? bytes : old).toStdString());
        EXPECT_EQ(entries(folder), QStringList({"program.tsn"}));
    }
}
