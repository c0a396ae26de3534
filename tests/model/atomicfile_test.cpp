#include "core/atomicfile.h"
#include "core/descriptor.h"
#include "core/regularfile.h"
#include "core/savelock.h"
#include "support/callstop.h"
#include "support/fileidentity.h"
#include "support/fusemount.h"
#include "support/otheruser.h"
#include "support/ownmounts.h"
#include "support/systemcallfilter.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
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

// What the file a save writes lets others do at the moment its first byte goes in: "MODE UID:GID"
// and, where it has one, its ACL in hex; the save runs in a child process of its own, umask 0.
std::string whileTheFirstByteGoesIn(const QString& name, const QByteArray& bytes)
{
    return asUser({::geteuid(), ::getegid()}, {}, RLIM_INFINITY, [&] {
               ::umask(0);
               std::mutex guard;
               QByteArray seen = "no write";
               const bool stopping = actAtCalls({{__NR_write}}, [&](int count, const seccomp_notif& call) {
                   if (count != 1)
                       return;
                   // By its name in /proc, not its descriptor: the save's thread is the one that holds
                   // and closes it, and waits meanwhile in the kernel, where no sanitizer sees it wait.
                   const QByteArray file = "/proc/self/fd/" + QByteArray::number(qulonglong(call.data.args[0]));
                   struct stat st = {};
                   char acl[256];
                   const ssize_t n = ::getxattr(file.constData(), "system.posix_acl_access", acl, sizeof acl);
                   const std::lock_guard<std::mutex> lock(guard);
                   seen = ::stat(file.constData(), &st) != 0
                       ? QByteArray("no file")
                       : QString("%1 %2:%3 %4")
                             .arg(st.st_mode & 07777, 0, 8)
                             .arg(st.st_uid)
                             .arg(st.st_gid)
                             .arg(QString::fromLatin1(QByteArray(acl, qMax(ssize_t(0), n)).toHex()))
                             .trimmed()
                             .toUtf8();
               });
               if (!stopping)
                   return QByteArrayLiteral("no filter");
               writeFileAtomically(name, bytes);
               const std::lock_guard<std::mutex> lock(guard);
               return seen;
           })
        .toStdString();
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

// A name that ends in "/" names a folder, as everywhere in the system: a program file so named, or a
// link to it, is refused with "Not a directory", never saved as if the slash were not there.
TEST(AtomicFileTest, ANameEndingInASlashIsNoProgramFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("prog.tsn");
    ASSERT_TRUE(writeFile(name, "<model>old</model>"));
    ASSERT_TRUE(QFile::link("prog.tsn", dir.filePath("link.tsn")));
    for (const QString& path : {name + '/', dir.filePath("link.tsn/")}) {
        SCOPED_TRACE(path.toStdString());
        QString reason;
        EXPECT_FALSE(writeFileAtomically(path, "<model>saved</model>", &reason));
        EXPECT_EQ(reason.toStdString(), qt_error_string(ENOTDIR).toStdString());
        EXPECT_EQ(contents(name), "<model>old</model>");
        EXPECT_EQ(entries(dir.path()), QStringList({"link.tsn", "prog.tsn"}));
    }
}

// From its creation on, the file a save writes lets nobody do more than the file it replaces: when
// its first byte goes in, it has the old owner, group and mode, not what a umask of 0 would give. A finished save keeps them too, also for a file root saves for another user.
TEST(AtomicFileTest, TheNewFileNeverGrantsMoreThanTheOldOne)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    QTemporaryDir dir;
    const QString name = dir.filePath("secret.tsn");
    ASSERT_TRUE(writeFile(name, "old"));
    ASSERT_EQ(::chmod(encoded(name).constData(), 0600), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(encoded(name).constData(), 4242, 4343), 0);
    }
    const struct stat old = statOf(name);

    EXPECT_EQ(whileTheFirstByteGoesIn(name, QByteArray(4096, 'n')),
              QString("600 %1:%2").arg(old.st_uid).arg(old.st_gid).toStdString());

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

QString asPupil(const std::vector<gid_t>& groups, rlim_t sizeLimit, const std::function<QByteArray()>& work)
{
    return asUser({PUPIL, PUPILS}, groups, sizeLimit, work);
}

// What a save by the pupil says: the reason, or "" when it saved. before runs first, as the pupil.
QString saveAsPupil(const QString& name, const QByteArray& bytes, const std::vector<gid_t>& groups,
                    rlim_t sizeLimit = RLIM_INFINITY, const std::function<void()>& before = {})
{
    return asPupil(groups, sizeLimit, [&] {
        if (before)
            before();
        QString reason;
        return writeFileAtomically(name, bytes, &reason) ? QByteArray() : reason.toUtf8();
    });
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
         "The file belongs to another user, who has not allowed you to change it."},
        {"a disk that is full in the teacher's folder",
         {TEACHER, TEACHERS},
         0755,
         pupil,
         0600,
         {},
         100,
         qt_error_string(EFBIG)},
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

        EXPECT_EQ(saveAsPupil(name, c.refusal.isEmpty() ? bytes : QByteArray(200, 'x'), c.pupilGroups, c.sizeLimit)
                      .toStdString(),
                  c.refusal.toStdString());
        const struct stat now = statOf(name);
        EXPECT_EQ(now.st_uid, c.fileOwner.uid);
        EXPECT_EQ(now.st_gid, c.fileOwner.gid);
        EXPECT_EQ(now.st_mode & 07777, c.fileMode);
        EXPECT_EQ(contents(name).toStdString(), (c.refusal.isEmpty() ? bytes : old).toStdString());
        EXPECT_EQ(entries(folder), QStringList({"program.tsn"}));
    }
}

namespace {

QByteArray attribute(const QString& name, const char* key)
{
    char value[256];
    const ssize_t n = ::lgetxattr(encoded(name).constData(), key, value, sizeof value);
    return n < 0 ? QByteArray("<none>") : QByteArray(value, n);
}

// An access ACL as the system stores it: owner rw, the named user rw, the group r, a mask of rw,
// others nothing (what `setfacl -m u:NAME:rw` makes of a 0640 file).
QByteArray aclWithUser(uid_t named)
{
    struct Entry
    {
        quint16 tag, permissions;
        quint32 id;
    };
    constexpr quint32 NOID = quint32(-1);
    const Entry list[] = {{0x01, 6, NOID}, {0x02, 6, named}, {0x04, 4, NOID}, {0x10, 6, NOID}, {0x20, 0, NOID}};
    QByteArray acl;
    const quint32 version = 2;
    acl.append(reinterpret_cast<const char*>(&version), sizeof version);
    for (const Entry& e : list) {
        acl.append(reinterpret_cast<const char*>(&e.tag), 2);
        acl.append(reinterpret_cast<const char*>(&e.permissions), 2);
        acl.append(reinterpret_cast<const char*>(&e.id), 4);
    }
    return acl;
}

const char* const ACL = "system.posix_acl_access";

// The flags of the open by which a save writes a file in place.
constexpr long INPLACEOPEN = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// A class folder of root's, a teacher's program in it that the pupil may write as one of the
// teacher's group, but not replace: the pupil's save writes it in place.
struct ClassFolder
{
    explicit ClassFolder(const QByteArray& old)
    {
        const QByteArray folder = encoded(dir.path()), file = encoded(program);
        EXPECT_EQ(::chown(folder.constData(), 0, CLASS), 0);
        EXPECT_EQ(::chmod(folder.constData(), 02775), 0);
        EXPECT_TRUE(writeFile(program, old));
        EXPECT_EQ(::chown(file.constData(), TEACHER, TEACHERS), 0);
        EXPECT_EQ(::chmod(file.constData(), 0664), 0);
    }
    QTemporaryDir dir;
    const QString program = dir.filePath("program.tsn");
    const std::vector<gid_t> pupilGroups{CLASS, TEACHERS};
};

} // namespace

// The teacher (this user) saves a program whose name a pupil has made a link to the teacher's
// notes: in a sticky class folder, in one without the sticky bit, at the end of a chain, and as a
// folder on the way. The save refuses, says which link, and leaves the notes and the link as
// they were. Links of this user, of root and of the folder's owner are followed.
TEST(AtomicFileTest, ASaveFollowsOnlyTheLinksItMayTrust)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    struct Case
    {
        const char* what;
        uid_t folderOwner;
        mode_t folderMode;
        // The links made, from the name saved on, each "name>target@owner".
        QStringList links;
        QString saved;
        // The link refused, or empty where the notes are written.
        QString refused;
    };
    const Case cases[] = {
        {"the pupil's link in a sticky class folder",
         0,
         01777,
         {"program.tsn>../notes@pupil"},
         "program.tsn",
         "program.tsn"},
        {"the pupil's link in a class folder", 0, 02775, {"program.tsn>../notes@pupil"}, "program.tsn", "program.tsn"},
        {"the pupil's link behind one of the teacher's",
         0,
         02775,
         {"program.tsn>other.tsn@root", "other.tsn>../notes@pupil"},
         "program.tsn",
         "other.tsn"},
        {"the pupil's link as a folder on the way", 0, 02775, {"work>..@pupil"}, "work/notes", "work"},
        {"the pupil's link in the pupil's own folder", PUPIL, 0755, {"program.tsn>../notes@pupil"}, "program.tsn", ""},
        {"the teacher's link in the pupil's folder", PUPIL, 0755, {"program.tsn>../notes@root"}, "program.tsn", ""},
    };
    const QByteArray notes = "the teacher's notes", bytes = "<model/>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(writeFile(dir.filePath("notes"), notes));
        const QString folder = dir.filePath("class");
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chown(encoded(folder).constData(), c.folderOwner, CLASS), 0);
        ASSERT_EQ(::chmod(encoded(folder).constData(), c.folderMode), 0);
        for (const QString& link : c.links) {
            const QStringList parts = link.split(QRegularExpression("[>@]"));
            const QString name = folder + '/' + parts[0];
            ASSERT_TRUE(QFile::link(parts[1], name));
            const uid_t owner = parts[2] == "pupil" ? PUPIL : 0;
            ASSERT_EQ(::lchown(encoded(name).constData(), owner, owner), 0);
        }
        QString reason;
        const bool saved = writeFileAtomically(folder + '/' + c.saved, bytes, &reason);
        if (c.refused.isEmpty()) {
            EXPECT_TRUE(saved) << reason.toStdString();
            EXPECT_EQ(contents(dir.filePath("notes")), bytes);
        } else {
            EXPECT_FALSE(saved);
            EXPECT_EQ(reason.toStdString(),
                      (folder + '/' + c.refused
                       + " is a symbolic link that belongs to another user; it is not followed "
                         "for writing.")
                          .toStdString());
            EXPECT_EQ(contents(dir.filePath("notes")), notes);
        }
        for (const QString& link : c.links)
            EXPECT_TRUE(S_ISLNK(lstatOf(folder + '/' + link.section('>', 0, 0)).st_mode));
    }
}

// A program shared with one pupil by an ACL entry: the owner's save keeps the entry and the mask,
// and with them the group's read-only access, from the moment the new file is made; a save cut
// short leaves nothing more open. Other extended attributes stay too, and the pupil may still save.
TEST(AtomicFileTest, ASaveKeepsTheAclAndTheExtendedAttributes)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    QTemporaryDir dir;
    const QString name = dir.filePath("program.tsn");
    const QByteArray path = encoded(name), acl = aclWithUser(PUPIL), note = "lesson 3b";
    ASSERT_TRUE(writeFile(name, "<model>old</model>"));
    ASSERT_EQ(::chmod(path.constData(), 0640), 0);
    ASSERT_EQ(::setxattr(path.constData(), ACL, acl.constData(), size_t(acl.size()), 0), 0) << std::strerror(errno);
    ASSERT_EQ(::setxattr(path.constData(), "user.lesson", note.constData(), size_t(note.size()), 0), 0);
    const struct stat old = statOf(name);
    ASSERT_EQ(old.st_mode & 07777, 0660u) << "the group bits show the mask";

    EXPECT_EQ(whileTheFirstByteGoesIn(name, QByteArray(8192, 'n')),
              QString("660 %1:%2 %3").arg(old.st_uid).arg(old.st_gid).arg(QString::fromLatin1(acl.toHex())).toStdString());

    const QByteArray bytes = "<model>saved</model>";
    ASSERT_TRUE(writeFileAtomically(name, bytes));
    EXPECT_EQ(contents(name), bytes);
    EXPECT_EQ(attribute(name, ACL).toHex().toStdString(), acl.toHex().toStdString());
    EXPECT_EQ(attribute(name, "user.lesson"), note);
    EXPECT_EQ(statOf(name).st_mode & 07777, 0660u);
    EXPECT_EQ(entries(dir.path()), QStringList({"program.tsn"}));

    if (::geteuid() == 0) {
        ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
        EXPECT_EQ(saveAsPupil(name, "<model>pupil</model>", {}).toStdString(), "");
        EXPECT_EQ(contents(name), "<model>pupil</model>");
    }
}

// A program with a second name: a save writes the one file both names share.
TEST(AtomicFileTest, AFileWithSeveralNamesStaysOneFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("program.tsn"), other = dir.filePath("copy.tsn");
    ASSERT_TRUE(writeFile(name, "<model>old and longer</model>"));
    ASSERT_EQ(::link(encoded(name).constData(), encoded(other).constData()), 0);
    ASSERT_TRUE(writeFileAtomically(name, "<model/>"));
    EXPECT_EQ(contents(other), "<model/>");
    EXPECT_EQ(statOf(name).st_ino, statOf(other).st_ino);
    EXPECT_EQ(statOf(name).st_nlink, 2u);
}

// Dead temporary files beside a program, named as a save names them and locked by nobody: a save
// removes the saver's own, and for root also those of the file's owner, whose files root's saves
// make; another user's stay, also where a pupil of the class group may remove them from the class
// folder. A save written in place (a second name, or the teacher's file) as well as one by a rename.
TEST(AtomicFileTest, OnlyTheUsersOwnLeftoversAreRemoved)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    struct Case
    {
        const char* what;
        bool byPupil;
        Account fileOwner;
        bool secondName;
        // The leftovers that stay.
        QStringList left;
    };
    const Account teacher{TEACHER, CLASS}, pupil{PUPIL, CLASS};
    const Case cases[] = {
        {"root saves the teacher's program by a rename", false, teacher, false, {"prog.tsn.tesview-save-pupils"}},
        {"root saves the teacher's program in place", false, teacher, true, {"prog.tsn.tesview-save-pupils"}},
        {"a pupil saves the teacher's program in place",
         true,
         teacher,
         false,
         {"prog.tsn.tesview-save-roots", "prog.tsn.tesview-save-teachers"}},
        {"a pupil saves the own program by a rename",
         true,
         pupil,
         false,
         {"prog.tsn.tesview-save-roots", "prog.tsn.tesview-save-teachers"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QByteArray folder = encoded(dir.path());
        ASSERT_EQ(::chown(folder.constData(), 0, CLASS), 0);
        ASSERT_EQ(::chmod(folder.constData(), 02770), 0);
        const QString name = dir.filePath("prog.tsn");
        ASSERT_TRUE(writeFile(name, "<model/>"));
        ASSERT_EQ(::chown(encoded(name).constData(), c.fileOwner.uid, c.fileOwner.gid), 0);
        ASSERT_EQ(::chmod(encoded(name).constData(), 0660), 0);
        for (const auto& [owner, uid] : {std::pair<QString, uid_t>{"roots", 0}, {"teachers", TEACHER}, {"pupils", PUPIL}}) {
            const QString leftover = name + ".tesview-save-" + owner;
            ASSERT_TRUE(writeFile(leftover, "half"));
            ASSERT_EQ(::chown(encoded(leftover).constData(), uid, CLASS), 0);
            ASSERT_EQ(::chmod(encoded(leftover).constData(), 0660), 0);
        }
        QStringList expected = QStringList{"prog.tsn"} + c.left;
        if (c.secondName) {
            ASSERT_EQ(::link(encoded(name).constData(), encoded(dir.filePath("copy.tsn")).constData()), 0);
            expected << "copy.tsn";
        }
        expected.sort();
        if (c.byPupil) {
            EXPECT_EQ(saveAsPupil(name, "<model>saved</model>", {CLASS}).toStdString(), "");
        } else {
            ASSERT_TRUE(writeFileAtomically(name, "<model>saved</model>"));
        }
        EXPECT_EQ(contents(name), "<model>saved</model>");
        EXPECT_EQ(entries(dir.path()), expected);
    }

    // A stick mounted for the teacher that the class uses too: every file on it shows as the
    // teacher's, whoever wrote it, the pupil's own leftovers as well. The pupil's save removes those
    // that no save holds, and keeps the one a save in another window still writes. A save in place
    // (of the program mounted on its own name, which no rename may replace) killed at its first write
    // to the program left no copy there: the stick lets the whole class read every file, so the copy
    // went to the pupil's data folder.
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        GTEST_SKIP() << "takes /dev/fuse, to mount a stick";
    const FatSticks sticks;
    QString why;
    const std::unique_ptr<FuseMount> stick =
        sticks.mount(&why, QString("uid=%1,gid=%2,umask=0002,allow_other").arg(TEACHER).arg(CLASS));
    if (!stick)
        GTEST_SKIP() << "no stick mounted, so not tried: " << why.toStdString();
    const QString name = stick->path("prog.tsn"), live = name + ".tesview-save-live";
    ASSERT_TRUE(writeFile(name, "<model/>"));
    const QByteArray program = encoded(name), file = identityOf(name);
    const QString cut = inOwnMounts(
        [&] { return ::mount(program, program, nullptr, MS_BIND, nullptr) == 0; },
        [&] {
            return saveAsPupil(name, "<model>cut</model>", {CLASS}, RLIM_INFINITY,
                               [file] {
                                   actAtCalls({{__NR_write}, {__NR_ftruncate}}, [file](int, const seccomp_notif& call) {
                                       if (identityOf(qulonglong(call.data.args[0])) == file)
                                           ::kill(::getpid(), SIGKILL);
                                   });
                               })
                .toUtf8();
        });
    if (cut.startsWith("no mount namespace"))
        GTEST_SKIP() << "cannot change mounts here: " << cut.toStdString();
    ASSERT_EQ(cut.toStdString(), QString("killed by signal %1").arg(SIGKILL).toStdString());
    EXPECT_EQ(entries(stick->path("")), QStringList({"prog.tsn"}));
    for (const QString& file : {name + ".tesview-save-1a", name + ".tesview-save-2b", live})
        ASSERT_TRUE(writeFile(file, "<model/>"));
    ASSERT_EQ(lstatOf(live).st_uid, TEACHER);
    const Descriptor held(::open(encoded(live).constData(), O_WRONLY | O_CLOEXEC));
    ASSERT_EQ(SaveLock::take(held.get()), SaveLock::Outcome::Taken);
    EXPECT_EQ(saveAsPupil(name, "<model>saved</model>", {CLASS}).toStdString(), "");
    EXPECT_EQ(contents(name), "<model>saved</model>");
    EXPECT_EQ(entries(stick->path("")), QStringList({"prog.tsn", "prog.tsn.tesview-save-live"}));
}

// A pupil hands a program in to a folder it may write but not read (mode 1733): the first save and
// the next are reported as made, and the teacher finds them.
TEST(AtomicFileTest, ASaveIntoAHandInFolderSucceeds)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath("handin"), name = folder + "/work.tsn";
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chown(encoded(folder).constData(), TEACHER, TEACHERS), 0);
    ASSERT_EQ(::chmod(encoded(folder).constData(), 01733), 0);
    for (const QByteArray bytes : {"<model>first</model>", "<model>second</model>"}) {
        EXPECT_EQ(saveAsPupil(name, bytes, {}).toStdString(), "");
        EXPECT_EQ(contents(name), bytes);
        EXPECT_EQ(statOf(name).st_uid, PUPIL);
    }
}

namespace {

// Every step by which a save changes what is on disk.
std::vector<CallMatch> changingCalls()
{
    std::vector<CallMatch> calls = {{__NR_write}, {__NR_pwrite64}, {__NR_fallocate}, {__NR_fsync}, {__NR_fdatasync},
                                    {__NR_linkat}, {__NR_unlinkat}, {__NR_fchmod}, {__NR_fchown}, {__NR_fsetxattr},
                                    {__NR_openat}, {__NR_ftruncate}};
    // Not every machine has every call: a 32-bit one cuts files with ftruncate64, a newer one renames
    // only with renameat2.
    for (const long number : {
#ifdef __NR_ftruncate64
             long(__NR_ftruncate64),
#endif
#ifdef __NR_renameat
             long(__NR_renameat),
#endif
#ifdef __NR_renameat2
             long(__NR_renameat2),
#endif
#ifdef __NR_rename
             long(__NR_rename),
#endif
#ifdef __NR_unlink
             long(__NR_unlink),
#endif
             -1L})
        if (number >= 0)
            calls.push_back({int(number)});
    return calls;
}

// Saves bytes over name, as work does it, with the machine stopping dead at the step-th of the
// changing calls; what is left on disk is then for the caller to judge. False once the save got
// through all its steps.
bool cutAtStep(int step, const std::function<QString(const std::function<void()>&)>& work)
{
    const QString said = work([step] {
        actAtCalls(changingCalls(), [step](int count, const seccomp_notif&) {
            if (count == step)
                ::kill(::getpid(), SIGKILL);
        });
    });
    return said == QString("killed by signal %1").arg(SIGKILL);
}

// The contents of the copies a save in place keeps of the old program beside it.
QList<QByteArray> backupsIn(const QString& folder)
{
    QList<QByteArray> kept;
    for (const QString& entry : entries(folder)) {
        if (entry.contains(".tesview-backup-"))
            kept << contents(folder + '/' + entry);
    }
    return kept;
}

} // namespace

// A save ended by the machine at any step (each write, cut, flush, rename, link or removal in turn)
// leaves the old program or the new one, whole, under the program's name; where the file must be
// written in place (a pupil saving the teacher's program), a cut in the middle of the write leaves
// the old program whole in the copy beside it, as the README says, and the file no longer than the
// new program. Never the new program followed by the old one's tail, never a program cut short with
// no whole copy, never a name of a copy with less than the whole old program in it. The pupil's next
// save removes what the cut one left, the copy included: copies do not pile up.
TEST(AtomicFileTest, ASaveCutAtAnyStepLeavesTheOldProgramWhole)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    const QByteArray old = "<model>" + QByteArray(5000, 'o') + "</model>\n", bytes = "<model>new</model>\n";
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "in place" : "by a rename");
        int steps = 0;
        for (int step = 1; step < 100; ++step) {
            SCOPED_TRACE(step);
            const ClassFolder shared(old);
            if (!inPlace) {
                ASSERT_EQ(::chown(encoded(shared.program).constData(), PUPIL, CLASS), 0);
            }
            const bool cut = cutAtStep(step, [&](const std::function<void()>& before) {
                return saveAsPupil(shared.program, bytes, shared.pupilGroups, RLIM_INFINITY, before);
            });
            const QByteArray left = contents(shared.program);
            const QList<QByteArray> backups = backupsIn(shared.dir.path());
            EXPECT_TRUE(left == old || left == bytes || (backups.contains(old) && left.size() == bytes.size()))
                << left.size() << " bytes: " << left.right(60).toStdString();
            for (const QByteArray& backup : backups)
                EXPECT_EQ(backup.size(), old.size()) << "a copy's name on less than the whole old program";
            if (!inPlace) {
                EXPECT_TRUE(backups.isEmpty());
            }
            if (!cut) {
                EXPECT_EQ(left, bytes);
                EXPECT_TRUE(backups.isEmpty()) << "the copy outlived a save that was made";
                EXPECT_EQ(entries(shared.dir.path()), QStringList({"program.tsn"}));
                break;
            }
            ++steps;
            EXPECT_EQ(saveAsPupil(shared.program, bytes, shared.pupilGroups).toStdString(), "");
            EXPECT_EQ(entries(shared.dir.path()), QStringList({"program.tsn"})) << "left by the cut save";
        }
        EXPECT_GT(steps, 3) << "the save was not cut at its steps";
    }
}

// On a FAT stick (no owners of its own, no modes, no extended attributes; chown and chmod answer
// "not implemented", and a cut file may keep its old length) and on a share that refuses chown and
// keeps no attributes, a save still goes by a rename: a shorter program over a longer one is the
// shorter one alone, and a save cut at any step leaves the old program or the new one, whole, and
// no copy of it. A full stick refuses a larger program as full, and keeps the old one.
TEST(AtomicFileTest, ASaveOnAStickOrAShareIsWholeWhereverItIsCut)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0)
        GTEST_SKIP() << "takes root and /dev/fuse, to mount a stick";
    QTemporaryDir images;
    const QString fat = images.filePath("stick.img"), share = images.filePath("share");
    if (!FuseMount::run("mkfs.vfat", {"-C", fat, "4096"}))
        GTEST_SKIP() << "cannot make a FAT image: " << FuseMount::error().toStdString();
    ASSERT_TRUE(QDir().mkdir(share));
    struct Case
    {
        const char* what;
        QString source;
        QStringList command;
    };
    const Case cases[] = {
        {"a FAT stick", fat, {"fusefat", "-o", "rw+"}},
        {"a share without owners or attributes", share, {"bindfs", "--xattr-none", "--chown-deny", "--chgrp-deny"}},
    };
    const QByteArray old = "<model>" + QByteArray(20000, 'o') + "</model>\n", bytes = "<model>short</model>\n";
    QStringList notMounted;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FuseMount stick(c.source, c.command);
        if (!stick.mounted()) {
            notMounted << FuseMount::error();
            continue;
        }
        const QString program = stick.path("program.tsn");
        // fusefat cannot shorten a file, so every old program is written afresh.
        ASSERT_TRUE(writeFile(program, old));
        QString reason;
        ASSERT_TRUE(writeFileAtomically(program, bytes, &reason)) << reason.toStdString();
        EXPECT_EQ(contents(program), bytes);

        int steps = 0;
        for (int step = 1; step < 100; ++step) {
            SCOPED_TRACE(step);
            ASSERT_TRUE(QFile::remove(program) && writeFile(program, old));
            const bool cut = cutAtStep(step, [&](const std::function<void()>& before) {
                return asUser({0, 0}, {}, RLIM_INFINITY, [&] {
                    before();
                    return writeFileAtomically(program, bytes) ? QByteArray() : QByteArrayLiteral("refused");
                });
            });
            const QByteArray left = contents(program);
            EXPECT_TRUE(left == old || left == bytes) << left.size() << " bytes: " << left.right(40).toStdString();
            EXPECT_TRUE(backupsIn(QFileInfo(program).path()).isEmpty()) << "written in place";
            if (!cut)
                break;
            ++steps;
            // The next save sweeps what this one left.
        }
        EXPECT_GT(steps, 3);

        // A full stick: a larger program is refused with the reason, and the old one stays.
        if (c.source == fat) {
            ASSERT_TRUE(QFile::remove(program) && writeFile(program, bytes));
            QFile fill(stick.path("fill"));
            ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
            while (fill.write(QByteArray(65536, 'f')) > 0 && fill.flush()) {}
            fill.close();
            EXPECT_FALSE(writeFileAtomically(program, old, &reason));
            EXPECT_EQ(reason.toStdString(), qt_error_string(ENOSPC).toStdString());
            EXPECT_EQ(contents(program), bytes);
        }
    }
    if (!notMounted.isEmpty())
        GTEST_SKIP() << "not mounted, so not tried: " << notMounted.join("; ").toStdString();
}

// Between the check of the teacher's program and its open for a write in place, another file is
// put in its place: the save refuses, and the file put there keeps what it held.
TEST(AtomicFileTest, AnInPlaceSaveWritesOnlyTheFileItChecked)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    const ClassFolder shared("<model>the teacher's</model>");
    const QString other = shared.dir.filePath("other.tsn");
    ASSERT_TRUE(writeFile(other, "the pupil's work"));
    ASSERT_EQ(::chown(encoded(other).constData(), PUPIL, CLASS), 0);
    const QByteArray from = encoded(other), to = encoded(shared.program);
    // The open waits until the other file is in place: nothing else runs meanwhile.
    const auto swapAtTheOpen = [&] {
        const int listener =
            filterSystemCall(__NR_openat, SECCOMP_RET_USER_NOTIF, INPLACEOPEN, SECCOMP_FILTER_FLAG_NEW_LISTENER);
        std::thread([listener, from, to] {
            seccomp_notif call = {};
            if (listener < 0 || ::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0)
                ::_exit(4);
            ::rename(from.constData(), to.constData());
            seccomp_notif_resp answer = {};
            answer.id = call.id;
            answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
            ::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &answer);
        }).detach();
    };
    EXPECT_EQ(saveAsPupil(shared.program, "<model>saved</model>", shared.pupilGroups, RLIM_INFINITY, swapAtTheOpen)
                  .toStdString(),
              "The file was replaced by another while it was being saved; nothing was written.");
    EXPECT_FALSE(QFile::exists(other)) << "the other file was not put in place";
    EXPECT_EQ(contents(shared.program), "the pupil's work");
}

namespace {

// The open by which a save lists the folder it holds: its first step after the walk, and the call
// by which the code before walked the path again.
constexpr long LISTINGOPEN = O_RDONLY | O_NONBLOCK | O_DIRECTORY | O_CLOEXEC;
// The open of a recording.
constexpr long RECORDINGOPEN = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The first step after the path was checked: the listing of the folder, a stat that follows links,
// or the open of a recording.
std::vector<CallMatch> firstStepsAfterTheCheck()
{
#ifdef __NR_newfstatat
    constexpr int STATAT = __NR_newfstatat;
#else
    constexpr int STATAT = __NR_fstatat64;
#endif
    return {{__NR_openat, 2, LISTINGOPEN}, {STATAT, 3, 0}, {__NR_openat, 2, RECORDINGOPEN}};
}

// The teacher's class folder (2770, the class may change it) with a program in a sub-folder, the
// teacher's private folder (0700) with a program and notes of the same names, and the pupil's links
// to them, ready to be swapped in.
struct SwappedClass
{
    SwappedClass()
    {
        const auto make = [](const QString& name, uid_t uid, gid_t gid, mode_t mode, const QByteArray& bytes = {}) {
            EXPECT_TRUE(bytes.isNull() ? QDir().mkdir(name) : writeFile(name, bytes));
            EXPECT_EQ(::chown(encoded(name).constData(), uid, gid), 0);
            EXPECT_EQ(::chmod(encoded(name).constData(), mode), 0);
        };
        EXPECT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
        make(privateFolder, TEACHER, TEACHERS, 0700);
        make(privateFolder + "/prog.tsn", TEACHER, TEACHERS, 0600, "the teacher's private program");
        make(privateFolder + "/values.txt", TEACHER, TEACHERS, 0600, "the teacher's private values");
        make(privateFolder + "/notes", TEACHER, TEACHERS, 0644, "the teacher's notes");
        make(classFolder, 0, CLASS, 02770);
        make(classFolder + "/sub", TEACHER, CLASS, 02770);
        make(classFolder + "/sub/prog.tsn", TEACHER, CLASS, 0640, "the class program");
        make(classFolder + "/sub/values.txt", TEACHER, CLASS, 0640, "the class values");
        for (const auto& [link, target] : {std::pair<QString, QString>{"sub.link", privateFolder},
                                           {"sub/prog.link", privateFolder + "/notes"}}) {
            EXPECT_TRUE(QFile::link(target, classFolder + '/' + link));
            EXPECT_EQ(::lchown(encoded(classFolder + '/' + link).constData(), PUPIL, PUPILS), 0);
        }
    }

    // What the teacher's work says, where the pupil swaps from with to at the first step after the
    // check.
    QString teacherWithSwap(const QString& from, const QString& to, const std::function<QByteArray()>& work) const
    {
        const QByteArray a = encoded(classFolder + '/' + from), b = encoded(classFolder + '/' + to);
        return asUser({TEACHER, TEACHERS}, {CLASS, TEACHERS}, RLIM_INFINITY, [&] {
            if (!actAtCalls(firstStepsAfterTheCheck(), [a, b](int count, const seccomp_notif&) {
                    if (count == 1)
                        ::syscall(SYS_renameat2, AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE);
                }))
                return QByteArrayLiteral("no filter");
            return work();
        });
    }

    QTemporaryDir dir;
    const QString privateFolder = dir.filePath("private"), classFolder = dir.filePath("class");
};

QByteArray saving(const QString& name)
{
    QString reason;
    return writeFileAtomically(name, "<model>saved</model>", &reason) ? QByteArray() : reason.toUtf8();
}

QByteArray recording(const QString& name)
{
    QFile file(name);
    QString reason;
    if (!RegularFile::open(file, QIODevice::WriteOnly, &reason))
        return reason.toUtf8();
    return file.write("1\t2\n") == 4 && file.flush() ? QByteArray() : file.errorString().toUtf8();
}

} // namespace

// The teacher saves and records in a sub-folder of the class folder while a pupil, just after the path
// was checked, swaps that folder for a link to the teacher's private folder, or the class program
// itself for a link to the teacher's notes. A save and a recording go to the folder that was checked
// (now under the link's old name), and the private program and values are as they were, with nothing
// left beside them; the saved program keeps the class program's owner, group and mode, not the
// notes'; a recording onto a link put in its place is refused with whose link it is.
TEST(AtomicFileTest, ASaveActsOnlyOnWhatItChecked)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    struct Case
    {
        const char* what;
        QString from, to, name;
        bool record;
        // Where the bytes are found afterwards, or empty where the work is refused.
        QString written;
    };
    const QString refused = " is a symbolic link that belongs to another user; it is not followed for writing.";
    const Case cases[] = {
        {"a folder swapped, saving", "sub", "sub.link", "sub/prog.tsn", false, "sub.link/prog.tsn"},
        {"a folder swapped, recording", "sub", "sub.link", "sub/values.txt", true, "sub.link/values.txt"},
        {"the file swapped, saving", "sub/prog.tsn", "sub/prog.link", "sub/prog.tsn", false, "sub/prog.tsn"},
        {"the file swapped, recording", "sub/prog.tsn", "sub/prog.link", "sub/prog.tsn", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SwappedClass setup;
        const QString name = setup.classFolder + '/' + c.name;
        const QString said =
            setup.teacherWithSwap(c.from, c.to, [&] { return c.record ? recording(name) : saving(name); });
        EXPECT_EQ(said.toStdString(), c.written.isEmpty() ? (name + refused).toStdString() : "");
        EXPECT_EQ(contents(setup.privateFolder + "/prog.tsn"), "the teacher's private program");
        EXPECT_EQ(contents(setup.privateFolder + "/values.txt"), "the teacher's private values");
        EXPECT_EQ(contents(setup.privateFolder + "/notes"), "the teacher's notes");
        EXPECT_EQ(statOf(setup.privateFolder + "/notes").st_mode & 07777, 0644u);
        EXPECT_EQ(entries(setup.privateFolder), QStringList({"notes", "prog.tsn", "values.txt"}));
        if (c.written.isEmpty())
            continue;
        const QString written = setup.classFolder + '/' + c.written;
        EXPECT_EQ(contents(written), c.record ? "1\t2\n" : "<model>saved</model>");
        const struct stat saved = lstatOf(written);
        EXPECT_TRUE(S_ISREG(saved.st_mode));
        EXPECT_EQ(saved.st_mode & 07777, 0640u);
        EXPECT_EQ(saved.st_gid, CLASS);
    }
}

namespace {

// From here on, the calling thread's opens of unnamed files fail as on a file system that makes none
// (FAT, FUSE shares): its saves name their temporary files from the start.
bool withoutUnnamedFiles()
{
    return filterSystemCall(__NR_openat, SECCOMP_RET_ERRNO | EOPNOTSUPP, O_TMPFILE | O_WRONLY | O_CLOEXEC) >= 0;
}

QByteArray saving(const QString& name, const QByteArray& bytes)
{
    QString reason;
    return writeFileAtomically(name, bytes, &reason) ? QByteArray() : reason.toUtf8();
}

// The call by which a save claims a file (its new temporary file, or a file it writes in place).
#ifdef __NR_fcntl64
const CallMatch SAVELOCK = {__NR_fcntl64, 1, F_OFD_SETLK};
#else
const CallMatch SAVELOCK = {__NR_fcntl, 1, F_OFD_SETLK};
#endif

// Locks of the whole file, as readers take them: flock's, and a byte-range lock from the start on.
bool sharedFlock(int fd)
{
    return ::flock(fd, LOCK_SH) == 0;
}

bool wholeFileReadLock(int fd)
{
    struct flock whole = {};
    whole.l_type = F_RDLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

} // namespace

// Two saves of one program at once by the same user (two windows), where temporary files are named
// from the start: the second runs whole while the first waits at the lock of its new temporary file
// (the second's sweep takes that file, as nobody locks it yet, and the first must see that and take
// another name), and while the first holds its lock and writes (its file is live and must stay).
// Both saves are made.
TEST(AtomicFileTest, TwoSavesAtOnceBothSucceed)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    struct Case
    {
        const char* what;
        CallMatch stop;
    };
    const Case cases[] = {
        {"the second runs at the first's lock", SAVELOCK},
        {"the second runs at the first's write", {__NR_write}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString name = dir.filePath("program.tsn");
        ASSERT_TRUE(writeFile(name, "<model>old</model>"));
        const QString said = asUser({::geteuid(), ::getegid()}, {}, RLIM_INFINITY, [&] {
            // The second save runs on the listener's thread while the first waits.
            std::mutex guard;
            QByteArray second = "not run";
            if (!withoutUnnamedFiles() || !actAtCalls({c.stop}, [&](int count, const seccomp_notif&) {
                    if (count != 1)
                        return;
                    const QByteArray said = saving(name, "<model>second</model>");
                    const std::lock_guard<std::mutex> lock(guard);
                    second = said;
                }))
                return QByteArrayLiteral("no filter");
            const QByteArray first = saving(name, "<model>first</model>");
            const std::lock_guard<std::mutex> lock(guard);
            return (first.isEmpty() ? "" : "first: " + first) + (second.isEmpty() ? "" : " second: " + second);
        });
        EXPECT_EQ(said.toStdString(), "");
        EXPECT_EQ(contents(name), "<model>first</model>");
        EXPECT_EQ(entries(dir.path()), QStringList({"program.tsn"}));
    }
}

// A file synchroniser opens every new file and holds a shared lock on it while it reads. Where it
// locks a save's new temporary file first (by flock, or as a program that locks the whole file), the
// save takes another name at once, never waiting for the lock (which froze the window for as long as
// the reader held it), and is made.
TEST(AtomicFileTest, ASaveDoesNotWaitForAReadersLock)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    QTemporaryDir dir;
    const QString name = dir.filePath("program.tsn");
    ASSERT_TRUE(writeFile(name, "<model>old</model>"));
    const QString said = asUser({::geteuid(), ::getegid()}, {}, RLIM_INFINITY, [&] {
        std::mutex guard;
        QByteArray reader = "no temporary file seen";
        if (!withoutUnnamedFiles() || !actAtCalls({SAVELOCK}, [&](int count, const seccomp_notif&) {
                if (count != 1)
                    return;
                for (const QString& entry : entries(dir.path())) {
                    // Held open and locked until the child ends.
                    const int fd = ::open(encoded(dir.filePath(entry)).constData(), O_RDONLY | O_CLOEXEC);
                    if (entry.contains(".tesview-save-") && fd >= 0 && sharedFlock(fd) && wholeFileReadLock(fd)) {
                        const std::lock_guard<std::mutex> lock(guard);
                        reader.clear();
                    }
                }
            }))
            return QByteArrayLiteral("no filter");
        const QByteArray saved = saving(name, "<model>saved</model>");
        const std::lock_guard<std::mutex> lock(guard);
        return reader + saved;
    });
    EXPECT_EQ(said.toStdString(), "");
    EXPECT_EQ(contents(name), "<model>saved</model>");
}

// A program of two names is written in place while another program reads it. A reader's shared
// flock (a file synchroniser, a backup tool, a script's flock -s) is no save, and the save is made;
// a program that locks the whole file holds it up, and the save says so rather than blame another
// save.
TEST(AtomicFileTest, AReadersLockIsNoSaveUnderWay)
{
    struct Case
    {
        const char* what;
        bool (*lock)(int);
        QString said;
    };
    const Case cases[] = {
        {"a shared flock", sharedFlock, ""},
        {"a read lock of the whole file", wholeFileReadLock,
         "Another program holds a lock on the whole file; nothing was written. Try again once it lets go of it."},
    };
    const QByteArray old = "<model>old</model>", bytes = "<model>saved</model>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString name = dir.filePath("program.tsn");
        ASSERT_TRUE(writeFile(name, old));
        ASSERT_EQ(::link(encoded(name).constData(), encoded(dir.filePath("second.tsn")).constData()), 0);
        const Descriptor reader(::open(encoded(name).constData(), O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(c.lock(reader.get()));
        EXPECT_EQ(saving(name, bytes).toStdString(), c.said.toStdString());
        EXPECT_EQ(contents(name), c.said.isEmpty() ? bytes : old);
        EXPECT_EQ(entries(dir.path()), QStringList({"program.tsn", "second.tsn"}));
    }
}

// A program is saved where the lock by which saves claim their files fails. Where the file system
// keeps no such locks, nobody can hold one, and a program of two names is written in place; where it
// keeps them but cannot give one now (an NFS lock service that does not answer), a save in place and
// one by a rename say why and write nothing, rather than go on unclaimed.
TEST(AtomicFileTest, ASaveGoesOnUnclaimedOnlyWhereNoLocksAreKept)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    const struct
    {
        const char* what;
        bool secondName;
        int error;
        QString said;
    } cases[] = {
        {"no such locks kept, in place", true, EINVAL, ""},
        {"the lock service does not answer, in place", true, ENOLCK, qt_error_string(ENOLCK)},
        {"the lock service does not answer, by a rename", false, ENOLCK, qt_error_string(ENOLCK)},
    };
    const QByteArray old = "<model>old</model>", bytes = "<model>saved</model>";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir, home;
        const QString name = dir.filePath("program.tsn");
        ASSERT_TRUE(writeFile(name, old));
        QStringList left{"program.tsn"};
        if (c.secondName) {
            ASSERT_EQ(::link(encoded(name).constData(), encoded(dir.filePath("second.tsn")).constData()), 0);
            left << "second.tsn";
        }
        const QString said = asUser(
            {::geteuid(), ::getegid()}, {}, RLIM_INFINITY,
            [&] { return failCalls({SAVELOCK}, c.error) ? saving(name, bytes) : QByteArrayLiteral("no filter"); },
            home.path());
        EXPECT_EQ(said.toStdString(), c.said.toStdString());
        EXPECT_EQ(contents(name), c.said.isEmpty() ? bytes : old);
        EXPECT_EQ(entries(dir.path()), left);
    }
}

// Two pupils save the teacher's class program in place at about the same time. The second's save
// runs whole while the first is held between its walk and its write (at its open for writing): the
// file then ends where the first's program ends, never the first followed by the tail of the
// second's longer one. Held while the first holds the file (at its first write), the second says
// that another save of the file is under way and writes nothing.
TEST(AtomicFileTest, SavesInPlaceOfOneFileTakeTurns)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    struct Case
    {
        const char* what;
        CallMatch stop;
        QString second;
    };
    const Case cases[] = {
        {"the second runs at the first's open", {__NR_openat, 2, INPLACEOPEN}, ""},
        {"the second runs at the first's first write",
         {__NR_write},
         "Another save of this file is under way; nothing was written. Try again in a moment."},
    };
    const QByteArray first = "<model>first</model>\n", second = "<model>the second and longer program</model>\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClassFolder shared("<model>old</model>");
        const QString said = asPupil(shared.pupilGroups, RLIM_INFINITY, [&] {
            std::mutex guard;
            QByteArray secondSaid = "not run";
            if (!actAtCalls({c.stop}, [&](int count, const seccomp_notif&) {
                    if (count != 1)
                        return;
                    const QByteArray said = saving(shared.program, second);
                    const std::lock_guard<std::mutex> lock(guard);
                    secondSaid = said;
                }))
                return QByteArrayLiteral("no filter");
            const QByteArray firstSaid = saving(shared.program, first);
            const std::lock_guard<std::mutex> lock(guard);
            return firstSaid + '|' + secondSaid;
        });
        EXPECT_EQ(said.toStdString(), ("|" + c.second).toStdString());
        EXPECT_EQ(contents(shared.program).toStdString(), first.toStdString());
        EXPECT_EQ(entries(shared.dir.path()), QStringList({"program.tsn"}));
    }
}

// A pupil's save in place of the teacher's class program has written it whole and goes on to remove the
// copies of the program kept earlier, when another pupil's save of the program runs, whose write then
// fails. The first save holds its turn until its copies are gone: the second says that another save
// is under way and keeps no copy; no save's copy is removed that only it may remove, the one that
// holds the program as it was before its failed write.
TEST(AtomicFileTest, ASaveRemovesCopiesWhileItHoldsItsTurn)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    const QByteArray first = "<model>first</model>\n", second = "<model>the second and longer program</model>\n";
    const ClassFolder shared("<model>old</model>");
    const QByteArray file = identityOf(shared.program);
    const QString said = asPupil(shared.pupilGroups, RLIM_INFINITY, [&] {
        std::mutex guard;
        bool written = false;
        QByteArray secondSaid = "not run";
        const std::vector<CallMatch> calls = {{__NR_fsync}, {__NR_openat, 2, LISTINGOPEN}};
        if (!actAtCalls(calls, [&](int, const seccomp_notif& call) {
                const std::lock_guard<std::mutex> lock(guard);
                if (call.data.nr == __NR_fsync) {
                    written = written || identityOf(qulonglong(call.data.args[0])) == file;
                    return;
                }
                if (!written || secondSaid != "not run")
                    return;
                // The second save's write of its program fails, on this thread alone.
                secondSaid = filterSystemCall(__NR_write, SECCOMP_RET_ERRNO | EIO, second.size()) < 0
                    ? QByteArrayLiteral("no filter")
                    : saving(shared.program, second);
            }))
            return QByteArrayLiteral("no filter");
        const QByteArray firstSaid = saving(shared.program, first);
        const std::lock_guard<std::mutex> lock(guard);
        return firstSaid + '|' + secondSaid;
    });
    EXPECT_EQ(said.toStdString(),
              "|Another save of this file is under way; nothing was written. Try again in a moment.");
    EXPECT_EQ(contents(shared.program).toStdString(), first.toStdString());
    EXPECT_EQ(entries(shared.dir.path()), QStringList({"program.tsn"}));
}

// A program of two names is written in place, and something goes wrong on the way; what the save says
// is what became of the file. A cut that fails before the write leaves the file as it was, and no
// copy of it behind; a file moved away once it holds the whole new program was written, and no
// longer bears the name.
TEST(AtomicFileTest, AnInPlaceSaveSaysWhatBecameOfTheFile)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    const QByteArray old = "<model>the old and longer program</model>", bytes = "<model>saved</model>";
    QTemporaryDir dir;
    const QString name = dir.filePath("program.tsn"), second = dir.filePath("second.tsn"),
                  moved = dir.filePath("moved.tsn");
    struct Case
    {
        const char* what;
        // Runs in the saving process before the save.
        std::function<bool(const QByteArray& file)> setUp;
        QString said;
        QStringList left;
        QByteArray inSecond;
    };
    const Case cases[] = {
        {"the cut before the write fails",
         [](const QByteArray&) { return filterSystemCall(__NR_ftruncate, SECCOMP_RET_ERRNO | EIO) >= 0; },
         qt_error_string(EIO),
         {"program.tsn", "second.tsn"},
         old},
        {"the file is moved away once written",
         [&](const QByteArray& file) {
             return actAtCalls({{__NR_fsync}}, [&, file](int, const seccomp_notif& call) {
                 if (identityOf(qulonglong(call.data.args[0])) == file)
                     ::rename(encoded(name).constData(), encoded(moved).constData());
             });
         },
         "The program was written whole, but the file was moved or replaced by another meanwhile; its name no "
         "longer leads to what was written.",
         {"moved.tsn", "second.tsn"},
         bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& entry : entries(dir.path()))
            QFile::remove(dir.filePath(entry));
        ASSERT_TRUE(writeFile(name, old));
        ASSERT_EQ(::link(encoded(name).constData(), encoded(second).constData()), 0);
        const QByteArray file = identityOf(name);
        const QString said = asUser({::geteuid(), ::getegid()}, {}, RLIM_INFINITY, [&] {
            return c.setUp(file) ? saving(name, bytes) : QByteArrayLiteral("no filter");
        });
        EXPECT_EQ(said.toStdString(), c.said.toStdString());
        EXPECT_EQ(entries(dir.path()), c.left);
        EXPECT_EQ(contents(second), c.inSecond);
    }
}

namespace {

// What a save says where it cannot tell whether its rename took, for the system's reason code.
std::string uncertainSave(int code)
{
    return (qt_error_string(code)
            + ". It cannot be told whether the file now holds the new contents or still the old ones.")
        .toStdString();
}

} // namespace

// A save by a rename onto a share, whose daemon ends right after the rename (as a stick pulled out
// ends fusefat's), before the save looks at what the name holds: the program is whole, and the save
// says why it could not look, and that it cannot tell whether the file holds the new program or
// still the old one; neither that the file was replaced, nor that it was not saved.
TEST(AtomicFileTest, ASaveThatCannotLookAfterItsRenameSaysWhy)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0)
        GTEST_SKIP() << "takes root and /dev/fuse, to mount a share";
    QTemporaryDir dir;
    FuseMount share(dir.path(), {"bindfs"});
    if (!share.mounted())
        GTEST_SKIP() << "no share mounted: " << FuseMount::error().toStdString();
    const QString program = share.path("program.tsn");
    ASSERT_TRUE(writeFile(program, "<model>old</model>"));
    const std::vector<long> renames = {
        __NR_renameat2,
#ifdef __NR_renameat
        __NR_renameat,
#endif
    };
    std::vector<CallMatch> calls = {{__NR_statx}};
    for (const long number : renames)
        calls.push_back({int(number)});
#ifdef __NR_newfstatat
    calls.push_back({__NR_newfstatat});
#endif
#ifdef __NR_fstatat64
    calls.push_back({__NR_fstatat64});
#endif
    const QString said = asUser({0, 0}, {}, RLIM_INFINITY, [&] {
        // Seen by the one thread that acts at the calls alone.
        auto renamed = std::make_shared<bool>(false), pulled = std::make_shared<bool>(false);
        if (!actAtCalls(calls, [&share, renames, renamed, pulled](int, const seccomp_notif& call) {
                if (std::find(renames.begin(), renames.end(), long(call.data.nr)) != renames.end())
                    *renamed = true;
                else if (*renamed && !*pulled)
                    *pulled = share.killDaemon();
            }))
            return QByteArrayLiteral("no filter");
        return saving(program, "<model>new</model>");
    });
    EXPECT_EQ(said.toStdString(), uncertainSave(ENOTCONN));
    EXPECT_EQ(contents(dir.filePath("program.tsn")), "<model>new</model>");
}

// A save's rename fails. Where its answer was lost on the way (a share whose daemon ended while the
// rename ran, a network mount that timed out, a device that failed meanwhile), the rename may have
// been made all the same: the save says so, not only that it failed. One the file system refused
// leaves the old program, and the save says why alone.
TEST(AtomicFileTest, ARenameThatMayHaveBeenMadeIsNotSaidToHaveFailed)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    // The call by which the save renames its new file over the program; where the machine has
    // renameat2 alone, the new file's unnamed (its folder makes unnamed files) and so no other call
    // of the save's is a rename.
#ifdef __NR_renameat
    const int rename = __NR_renameat;
#else
    const int rename = __NR_renameat2;
#endif
    const struct
    {
        int code;
        std::string said;
    } cases[] = {
        {ECONNABORTED, "cannot tell: " + uncertainSave(ECONNABORTED)},
        {ETIMEDOUT, "cannot tell: " + uncertainSave(ETIMEDOUT)},
        {EIO, "cannot tell: " + uncertainSave(EIO)},
        {ENOSPC, "failed: " + qt_error_string(ENOSPC).toStdString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QTemporaryDir dir;
        const QString program = dir.filePath("program.tsn");
        ASSERT_TRUE(writeFile(program, "<model>old</model>"));
        const QString said = asUser({::geteuid(), ::getegid()}, {}, RLIM_INFINITY, [&] {
            if (filterSystemCall(rename, SECCOMP_RET_ERRNO | c.code) < 0)
                return QByteArrayLiteral("no filter");
            // The caller is told, beside the reason, whether the save can tell what the file holds.
            QString reason;
            bool unknown = false;
            if (writeFileAtomically(program, "<model>new</model>", &reason, &unknown))
                return QByteArray();
            return (unknown ? "cannot tell: " : "failed: ") + reason.toUtf8();
        });
        EXPECT_EQ(said.toStdString(), c.said);
        EXPECT_EQ(contents(program), "<model>old</model>");
        EXPECT_EQ(entries(dir.path()), QStringList{"program.tsn"});
    }
}

namespace {

QStringList backupNamesIn(const QString& folder)
{
    return entries(folder).filter(".tesview-backup-");
}

} // namespace

// A save in place (the program has a second name) syncs the copy of the old program, and after it
// the folder that names it (the user's data folder, where a load by either name finds it), before
// the first byte of the program changes: a machine that stops there finds the whole copy on disk.
TEST(AtomicFileTest, TheCopyIsOnDiskBeforeTheFileChanges)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    QTemporaryDir dir, home;
    const QString name = dir.filePath("program.tsn");
    ASSERT_TRUE(writeFile(name, "<model>" + QByteArray(3000, 'o') + "</model>"));
    ASSERT_EQ(::link(encoded(name).constData(), encoded(dir.filePath("second.tsn")).constData()), 0);
    const QByteArray file = identityOf(name);
    const QString dirPath = home.filePath(".local/share/TesView/backups");
    const QString said = asUser(
        {::geteuid(), ::getegid()}, {}, RLIM_INFINITY,
        [&] {
            // Shared with the listener, which also sees the child's last write, after this returns.
            struct Seen
            {
                std::mutex guard;
                QByteArray found = "the file was not written";
                QByteArrayList synced;
                bool judged = false;
            };
            const auto seen = std::make_shared<Seen>();
            const std::vector<CallMatch> calls = {{__NR_fsync}, {__NR_fdatasync}, {__NR_write}, {__NR_ftruncate}};
            if (!actAtCalls(calls, [seen, file, dirPath](int, const seccomp_notif& call) {
                    const QByteArray target = identityOf(qulonglong(call.data.args[0]));
                    const std::lock_guard<std::mutex> lock(seen->guard);
                    if (call.data.nr == __NR_fsync || call.data.nr == __NR_fdatasync) {
                        seen->synced << target;
                        return;
                    }
                    if (target != file || seen->judged)
                        return;
                    seen->judged = true;
                    const QStringList copies = backupNamesIn(dirPath);
                    const qsizetype copySynced =
                        copies.isEmpty() ? -1 : seen->synced.indexOf(identityOf(dirPath + '/' + copies.first()));
                    seen->found = copies.size() != 1 ? "no copy"
                        : copySynced < 0             ? "the copy was not synced"
                        : seen->synced.indexOf(identityOf(dirPath), copySynced) < 0
                        ? "the folder was not synced after the copy"
                        : "";
                }))
                return QByteArrayLiteral("no filter");
            const QByteArray saved = saving(name, "<model>new</model>");
            const std::lock_guard<std::mutex> lock(seen->guard);
            return seen->found + saved;
        },
        home.path());
    EXPECT_EQ(said.toStdString(), "");
    EXPECT_EQ(contents(dir.filePath("second.tsn")), "<model>new</model>");
}

// Nothing a save holds open passes to a program started meanwhile: every descriptor it opens is
// closed on exec, the held folder and the copy's folder among them, by a rename and in place.
TEST(AtomicFileTest, TheDescriptorsASaveHoldsAreClosedOnExec)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    QTemporaryDir dir;
    const QString name = dir.filePath("program.tsn"), linked = dir.filePath("linked.tsn");
    ASSERT_TRUE(writeFile(name, "<model>old</model>"));
    ASSERT_TRUE(writeFile(linked, "<model>old</model>"));
    ASSERT_EQ(::link(encoded(linked).constData(), encoded(dir.filePath("second.tsn")).constData()), 0);
    const auto inherited = [] {
        QStringList open;
        for (const QString& entry : QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const int flags = ::fcntl(entry.toInt(), F_GETFD);
            if (flags >= 0 && !(flags & FD_CLOEXEC))
                open << QFile::symLinkTarget("/proc/self/fd/" + entry);
        }
        return open;
    };
    const QString said = asUser({::geteuid(), ::getegid()}, {}, RLIM_INFINITY, [&] {
        // Shared with the listener, which also sees the child's last write, after this returns.
        struct Seen
        {
            std::mutex guard;
            QStringList before, passed;
        };
        const auto seen = std::make_shared<Seen>();
        seen->before = inherited();
        if (!actAtCalls({{__NR_write}}, [seen, inherited](int, const seccomp_notif&) {
                QStringList now = inherited();
                const std::lock_guard<std::mutex> lock(seen->guard);
                for (const QString& fd : seen->before)
                    now.removeOne(fd);
                seen->passed << now;
            }))
            return QByteArrayLiteral("no filter");
        const QByteArray saved = saving(name, "<model>new</model>") + saving(linked, "<model>new</model>");
        const std::lock_guard<std::mutex> lock(seen->guard);
        seen->passed.removeDuplicates();
        return saved + seen->passed.join(", ").toUtf8();
    });
    EXPECT_EQ(said.toStdString(), "");
    EXPECT_EQ(contents(linked), "<model>new</model>");
}

// What the mounts allow decides, not /proc or a rename: without /proc (a chroot, a sandbox), also on
// a kernel before faccessat2, a new file, a replaced one and one of two names are saved, the one of a
// single name by a rename; a file bind-mounted on its own name, which no rename may replace, is
// written in place and no copy outlives the save; a read-only mount says so, and keeps the file.
TEST(AtomicFileTest, ASaveDoesWhatTheMountsAllow)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to change mounts";
    // Inside a chroot the root is no mount point, so no namespace of its own can be made private.
    const QString refused = inOwnMounts([] { return true; }, [] { return QByteArray(); });
    if (!refused.isEmpty())
        GTEST_SKIP() << "cannot change mounts here: " << refused.toStdString();
    QTemporaryDir dir;
    const QString name = dir.filePath("program.tsn"), linked = dir.filePath("linked.tsn"),
                  fresh = dir.filePath("fresh.tsn");
    const QByteArray folder = encoded(dir.path()), file = encoded(name);
    const QByteArray old = "<model>old and longer</model>", bytes = "<model>saved</model>";
    const auto withoutProc = [] { return ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0; };
    struct Case
    {
        const char* what;
        std::function<bool()> setUp;
        QStringList saved;
        QString said;
        // Whether the program (of one name) is replaced by a rename, not written in place.
        bool byRename;
        bool filtered = false;
    };
    const Case cases[] = {
        {"without /proc", withoutProc, {name, linked, fresh}, "", true},
        {"without /proc, on a kernel without faccessat2",
         [&] { return filterSystemCall(__NR_faccessat2, SECCOMP_RET_ERRNO | ENOSYS) >= 0 && withoutProc(); },
         {name, linked, fresh},
         "",
         true,
         true},
        {"on a file mounted on itself",
         [&] { return ::mount(file.constData(), file.constData(), nullptr, MS_BIND, nullptr) == 0; },
         {name},
         "",
         false},
        {"on a read-only mount",
         [&] {
             return ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) == 0
                 && ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
         },
         {name},
         qt_error_string(EROFS),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.filtered && !SystemCallFilter::missing().empty())
            continue;
        for (const QString& entry : entries(dir.path()))
            QFile::remove(dir.filePath(entry));
        ASSERT_TRUE(writeFile(name, old) && writeFile(linked, old));
        ASSERT_EQ(::link(encoded(linked).constData(), encoded(dir.filePath("second.tsn")).constData()), 0);
        const ino_t program = lstatOf(name).st_ino;
        const QString said = inOwnMounts(c.setUp, [&] {
            QByteArray all;
            for (const QString& target : c.saved)
                all += saving(target, bytes);
            return all;
        });
        EXPECT_EQ(said.toStdString(), (c.said.repeated(c.saved.size())).toStdString());
        for (const QString& target : c.saved)
            EXPECT_EQ(contents(target), c.said.isEmpty() ? bytes : target == fresh ? QByteArray() : old);
        EXPECT_EQ(lstatOf(name).st_ino != program, c.byRename);
        EXPECT_TRUE(backupNamesIn(dir.path()).isEmpty());
        EXPECT_TRUE(entries(dir.path()).filter(".tesview-save-").isEmpty());
    }
}

// The teacher's Save As tries a new name in a sub-folder of the class folder while a pupil, at the
// moment the trial file appears, swaps that folder for a link to the teacher's private folder, which
// holds a file of that name: the trial removes the file it made, in the folder it checked, and
// nothing of the teacher's.
TEST(AtomicFileTest, SaveAsTriesANameWithoutRemovingAnotherFile)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    const SwappedClass setup;
    const QString privateFile = setup.privateFolder + "/new2.tsn";
    ASSERT_TRUE(writeFile(privateFile, "the teacher's private new2"));
    ASSERT_EQ(::chown(encoded(privateFile).constData(), TEACHER, TEACHERS), 0);
    const QByteArray a = encoded(setup.classFolder + "/sub"), b = encoded(setup.classFolder + "/sub.link");
    // The trial's open, which makes the file: with or without O_EXCL.
    constexpr long TRIAL = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const QString said = asUser({TEACHER, TEACHERS}, {CLASS, TEACHERS}, RLIM_INFINITY, [&] {
        if (!actAtCalls({{__NR_openat, 2, TRIAL | O_EXCL}, {__NR_openat, 2, TRIAL | O_APPEND}},
                        [a, b](int count, const seccomp_notif&) {
                            if (count == 1)
                                ::syscall(SYS_renameat2, AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE);
                        }))
            return QByteArrayLiteral("no filter");
        QString reason;
        return RegularFile::mayWrite(setup.classFolder + "/sub/new2.tsn", &reason) ? QByteArray() : reason.toUtf8();
    });
    EXPECT_EQ(said.toStdString(), "");
    EXPECT_EQ(contents(privateFile), "the teacher's private new2");
    EXPECT_EQ(entries(setup.classFolder + "/sub.link"), QStringList({"prog.link", "prog.tsn", "values.txt"}));
}

// A pupil puts a link to the teacher's notes in place of the class values the teacher records, takes
// it away while the recording walks the path again, and puts it back before the recording opens the
// file: the recording is refused with whose link it is, as a save is.
TEST(AtomicFileTest, ARecordingRacedByALinkSaysWhoseLinkItIs)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    const SwappedClass setup;
    const QByteArray a = encoded(setup.classFolder + "/sub/prog.tsn"), b = encoded(setup.classFolder + "/sub/prog.link");
    const auto swap = [a, b] { ::syscall(SYS_renameat2, AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE); };
    constexpr long WALKOPEN = O_PATH | O_NOFOLLOW | O_CLOEXEC;
    const QString said = asUser({TEACHER, TEACHERS}, {CLASS, TEACHERS}, RLIM_INFINITY, [&] {
        // Opens of the recording seen, and whether the link was taken away for the walk between.
        auto opens = std::make_shared<int>(0);
        auto away = std::make_shared<bool>(false);
        if (!actAtCalls({{__NR_openat, 2, RECORDINGOPEN}, {__NR_openat, 2, WALKOPEN}},
                        [swap, opens, away](int, const seccomp_notif& call) {
                            if (call.data.args[2] == qulonglong(RECORDINGOPEN)) {
                                if (++*opens <= 2)
                                    swap();
                            } else if (*opens == 1 && !*away) {
                                *away = true;
                                swap();
                            }
                        }))
            return QByteArrayLiteral("no filter");
        return recording(setup.classFolder + "/sub/prog.tsn");
    });
    EXPECT_EQ(said.toStdString(),
              (setup.classFolder
               + "/sub/prog.tsn is a symbolic link that belongs to another user; it is not followed for writing.")
                  .toStdString());
    EXPECT_EQ(contents(setup.privateFolder + "/notes"), "the teacher's notes");
}
