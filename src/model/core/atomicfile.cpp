#include "atomicfile.h"

#include "descriptor.h"
#include "heldfolder.h"
#include "regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// What failed: errno's code, or a text of our own.
struct Failure
{
    int code = 0;
    QString text;
};

// Temporary files are named <stem>.tesview-save-<random>, where the stem is the target's name or,
// for a long one, its first STEMBYTES bytes: the mark and the random part add up to 27 bytes, so a
// name that fits the folder's limit (255 bytes) would not fit with them. The writer holds a lock on
// its temporary file from before any other save can see it until it is renamed or removed, so a
// file of that name that nobody locks was left by a writer that died, and the next save of a target
// with that stem removes it, where it is this user's own or, for root, that of the owner of the file
// root saves for: another user's file of that name is not this user's to remove. Two long names
// that begin alike share a stem; an unlocked leftover is dead whichever of them it was for.
//
// A copy of the old contents kept while a file is written in place is named
// <stem>.tesview-backup-<random>; no save removes one it did not make, since after a crash it may
// hold the only whole program.
const QByteArray TEMPORARYMARK = QByteArrayLiteral(".tesview-save-");
const QByteArray BACKUPMARK = QByteArrayLiteral(".tesview-backup-");
constexpr qsizetype STEMBYTES = 64;

QByteArray stemOf(const QByteArray& base)
{
    if (base.size() <= STEMBYTES)
        return base;
    // A character is not cut in two, so the leftover's name still reads as the target's start.
    qsizetype end = STEMBYTES;
    while (end > 0 && (uchar(base.at(end)) & 0xC0) == 0x80)
        --end;
    return base.left(end);
}

QByteArray randomName(const QByteArray& stem, const QByteArray& mark)
{
    return stem + mark + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// Tries fresh random names of stem and mark until take, which makes a file or link of that name,
// succeeds; take fails with errno EEXIST for a name that is in use. The name taken, or empty with
// errno set.
template <typename Take>
QByteArray takeFreshName(const QByteArray& stem, const QByteArray& mark, Take take)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = randomName(stem, mark);
        if (take(name))
            return name;
        if (errno != EEXIST)
            return {};
    }
    errno = EEXIST;
    return {};
}

bool isTemporaryOf(const QByteArray& entry, const QByteArray& stem)
{
    if (!entry.startsWith(stem + TEMPORARYMARK))
        return false;
    const QByteArray random = entry.mid(stem.size() + TEMPORARYMARK.size());
    return !random.isEmpty()
        && std::all_of(random.begin(), random.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether name in folder is, right now, the file open as fd, and no link.
bool nameHolds(int folder, const QByteArray& name, int fd)
{
    struct stat named = {}, held = {};
    return ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &held) == 0
        && sameFile(named, held);
}

void removeLeftovers(const HeldFolder& target, uid_t owner)
{
    const int listing = target.reopenFolder();
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    const QByteArray stem = stemOf(target.name());
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray entry(e->d_name);
        if (!isTemporaryOf(entry, stem))
            continue;
        const Descriptor fd(::openat(target.folder(), entry.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st = {};
        if (fd.get() >= 0 && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)
            && (st.st_uid == ::geteuid() || st.st_uid == owner) && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0
            && nameHolds(target.folder(), entry, fd.get()))
            ::unlinkat(target.folder(), entry.constData(), 0);
    }
    ::closedir(dir);
}

void lock(int fd)
{
    // Released when the file is closed, or by the system when this process dies.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
}

// A new file in the folder that no other save can take for a dead one: unnamed until it is whole
// where the file system makes such files, else named and locked, and made again should another
// save's sweep have removed it before the lock. A new file asks for 0666, so the kernel applies the
// umask and the folder's default ACL exactly as for a file created in place; the process umask is
// never touched.
int createTemporary(const HeldFolder& target, QByteArray& named, mode_t mode)
{
    named.clear();
    const int unnamed = ::openat(target.folder(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (unnamed >= 0) {
        lock(unnamed);
        return unnamed;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return -1;
    int fd = -1;
    named = takeFreshName(stemOf(target.name()), TEMPORARYMARK, [&](const QByteArray& name) {
        fd = ::openat(target.folder(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0)
            return false;
        lock(fd);
        if (nameHolds(target.folder(), name, fd))
            return true;
        // Swept away before the lock: another name.
        ::close(fd);
        fd = -1;
        errno = EEXIST;
        return false;
    });
    return fd;
}

// Gives the whole unnamed file a name beside the target, so that it can be renamed over it.
bool nameTemporary(const HeldFolder& target, int fd, QByteArray& named)
{
    const QByteArray source = "/proc/self/fd/" + QByteArray::number(fd);
    named = takeFreshName(stemOf(target.name()), TEMPORARYMARK, [&](const QByteArray& name) {
        return ::linkat(AT_FDCWD, source.constData(), target.folder(), name.constData(), AT_SYMLINK_FOLLOW) == 0;
    });
    return !named.isEmpty();
}

// Where the extended attributes that carry who may use a file (ACLs) go their own way, as the
// system's copy rules (/etc/xattr.conf) say, with those that no user may set, which a copy of a
// file never had either.
int copiedAttribute(const char* name, struct error_context* context)
{
    return std::strncmp(name, "security.", 9) != 0 && attr_copy_check_permissions(name, context);
}

bool hasExtendedAcl(int fd)
{
    return ::acl_extended_fd(fd) == 1;
}

// False where the temporary file cannot carry the replaced file's owner, group, mode, ACL and
// extended attributes. What the file system keeps of its own accord needs no copy: a FAT stick
// gives every file the same owner and mode and keeps no attributes, so there the temporary file
// already has what the old one has, and a refused fchown or an attribute call the file system does
// not know is no loss. The attributes come before the mode: with an ACL the mode's group bits are
// its mask, so the mode alone would open the file to the whole group until the ACL narrows it
// again. Owner first, since a change of owner drops some of them. Read back, since the system
// drops a set-group bit of a group the user is not in without a word.
bool takeOverAttributes(int fd, int old, const struct stat& oldStatus)
{
    struct stat now = {};
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != oldStatus.st_uid || now.st_gid != oldStatus.st_gid)
        && ::fchown(fd, oldStatus.st_uid, oldStatus.st_gid) != 0)
        return false;
    if (::attr_copy_fd(nullptr, old, nullptr, fd, copiedAttribute, nullptr) != 0)
        return false;
    // The ACL, and with it the mode; where neither file has more than the mode, a file system
    // without ACLs is no loss.
    if (::perm_copy_fd(nullptr, old, nullptr, fd, nullptr) != 0 && (hasExtendedAcl(old) || hasExtendedAcl(fd)))
        return false;
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) != (oldStatus.st_mode & 07777))
        ::fchmod(fd, oldStatus.st_mode & 07777);
    return ::fstat(fd, &now) == 0 && now.st_uid == oldStatus.st_uid && now.st_gid == oldStatus.st_gid
        && (now.st_mode & 07777) == (oldStatus.st_mode & 07777);
}

// Makes the rename itself durable; 0 or errno's code. A folder this user may write in but not read
// (a hand-in folder) cannot be opened for it: the rename was made, and is as safe as the system
// makes it on its own.
int syncFolder(int folder)
{
    const Descriptor fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == EACCES || errno == EPERM ? 0 : errno;
    // Some file systems cannot sync a folder; the rename is then as safe as they make it.
    return ::fsync(fd.get()) == 0 || errno == EINVAL ? 0 : errno;
}

QString movedText()
{
    //: Die Datei wurde während des Speicherns verschoben oder ersetzt; sie wurde nicht gespeichert.
    return QCoreApplication::translate(
        "AtomicFile", "The file was moved or replaced by another while it was being saved; it was not saved.");
}

// errno's code for a write of size bytes to fd that failed. Some file systems (fusefat) answer a
// full stick with "Operation not permitted", which would send the user looking for a permission.
int writeFailure(int fd, qsizetype size)
{
    const int code = errno;
    struct statvfs room = {};
    if ((code == EPERM || code == EIO) && ::fstatvfs(fd, &room) == 0
        && qulonglong(room.f_bavail) * room.f_frsize < qulonglong(size))
        return ENOSPC;
    return code;
}

// Writes a complete new file beside the target and renames it over the target. With old given, the
// temporary file is open to nobody but this user from its creation on and takes the old file's
// attributes before it holds a byte; where it cannot take them, kept turns false and nothing is
// written.
Failure replaceByRename(const HeldFolder& target, const QByteArray& bytes, int old, bool& kept)
{
    const struct stat& status = target.fileStatus();
    removeLeftovers(target, old >= 0 ? status.st_uid : ::geteuid());
    QByteArray named;
    Descriptor fd(createTemporary(target, named, old >= 0 ? status.st_mode & 0600 : 0666));
    if (fd.get() < 0)
        return {errno, {}};
    kept = old < 0 || takeOverAttributes(fd.get(), old, status);
    bool ok = kept && writeAll(fd.get(), bytes);
    int code = ok ? 0 : writeFailure(fd.get(), bytes.size());
    if (ok && !(::fsync(fd.get()) == 0 && (!named.isEmpty() || nameTemporary(target, fd.get(), named)))) {
        ok = false;
        code = errno;
    }
    if (ok && ::renameat(target.folder(), named.constData(), target.folder(), target.name().constData()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        if (!named.isEmpty() && nameHolds(target.folder(), named, fd.get()))
            ::unlinkat(target.folder(), named.constData(), 0);
        return {code, {}};
    }
    // Another user who may change the folder could have moved the new file away and put something
    // else under its name before the rename: then that, not this program, bears the name now.
    if (!nameHolds(target.folder(), target.name(), fd.get()))
        return {0, movedText()};
    if (!fd.close())
        return {errno, {}};
    return {syncFolder(target.folder()), {}};
}

// Claims the space the new contents take before an old byte is overwritten, so that a full disk,
// a quota or a file-size limit refuses the write while the file is still whole. A file system
// that cannot reserve space is written all the same.
int reserveRoom(int fd, qsizetype size)
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) > limit.rlim_cur)
        return EFBIG;
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0)
        return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

QString replacedText()
{
    //: Die Datei wurde während des Speicherns durch eine andere ersetzt; nichts wurde geschrieben.
    return QCoreApplication::translate(
        "AtomicFile", "The file was replaced by another while it was being saved; nothing was written.");
}

bool readAll(int fd, QByteArray& out)
{
    out.clear();
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(buffer, n);
        at += n;
    }
}

// A copy of the old contents, durable before the first byte of the file changes: beside the file,
// or in this user's own data folder where the file's folder may not be written. Removed once the
// new contents are on disk; should the write be cut short, it holds the old program.
class Backup
{
public:
    ~Backup()
    {
        if (!m_name.isEmpty() && !m_kept)
            ::unlinkat(m_folder, m_name.constData(), 0);
        if (m_folder >= 0)
            ::close(m_folder);
    }

    // 0 or errno's code.
    int make(const HeldFolder& target, const QByteArray& old)
    {
        const QByteArray stem = stemOf(target.name());
        m_folder = ::dup(target.folder());
        m_path = target.path().left(target.path().lastIndexOf('/'));
        Descriptor fd(create(stem));
        if (fd.get() < 0) {
            const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
            if (own.isEmpty() || !QDir().mkpath(own + "/TesView/backups"))
                return EACCES;
            ::close(m_folder);
            m_path = QFile::encodeName(own + "/TesView/backups");
            m_folder = ::open(m_path.constData(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            Descriptor(create(stem)).swap(fd);
        }
        if (fd.get() < 0 || !writeAll(fd.get(), old) || ::fsync(fd.get()) != 0 || !fd.close())
            return errno;
        // The copy's name must last too.
        return syncFolder(m_folder);
    }

    // Left where it is, its path told: the file it was made for is no longer whole.
    QString keep()
    {
        m_kept = true;
        return QFile::decodeName(m_path + '/' + m_name);
    }

private:
    int create(const QByteArray& stem)
    {
        int fd = -1;
        if (m_folder >= 0)
            m_name = takeFreshName(stem, BACKUPMARK, [&](const QByteArray& name) {
                fd = ::openat(m_folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
                return fd >= 0;
            });
        return fd;
    }

    int m_folder = -1;
    QByteArray m_path, m_name;
    bool m_kept = false;
};

// Overwrites the file itself, as far as its own permissions let this user: the very file that was
// checked, reopened through its own descriptor, and only while it still bears the name. The old
// contents are kept aside first, so that a write cut short leaves a whole copy of the old program.
// A longer old file is cut to the new length before the new bytes go in, so that no moment leaves
// the new contents followed by the old file's tail.
Failure writeInPlace(const HeldFolder& target, const QByteArray& bytes, int old)
{
    removeLeftovers(target, target.fileStatus().st_uid);
    Descriptor fd(target.reopenFile(O_WRONLY | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        return {errno, {}};
    if (!nameHolds(target.folder(), target.name(), fd.get()))
        return {0, replacedText()};
    int code = reserveRoom(fd.get(), bytes.size());
    if (code != 0)
        return {code, {}};
    QByteArray oldBytes;
    Backup backup;
    // A file this user may write but not read cannot be copied; it is written as before.
    if (old >= 0) {
        if (!readAll(old, oldBytes) || (code = backup.make(target, oldBytes)) != 0)
            //: %1 ist der Grund. Keine Kopie der alten Inhalte konnte angelegt werden (%1); nichts wurde geschrieben.
            return {0, QCoreApplication::translate("AtomicFile",
                                                   "No copy of the file's old contents could be kept (%1); nothing was written.")
                           .arg(qt_error_string(code ? code : errno))};
    }
    if (target.fileStatus().st_size > bytes.size() && ::ftruncate(fd.get(), off_t(bytes.size())) != 0)
        code = errno;
    if (code == 0 && !writeAll(fd.get(), bytes))
        code = writeFailure(fd.get(), bytes.size());
    if (code == 0 && ::fsync(fd.get()) != 0)
        code = errno;
    if (code == 0 && !nameHolds(target.folder(), target.name(), fd.get()))
        return {0, movedText()};
    if (!fd.close() && code == 0)
        code = errno;
    if (code != 0 && old >= 0)
        //: %1 ist der Grund; %2 der Ort der Kopie. Die alten Inhalte der Datei sind in %2 erhalten.
        return {0, QCoreApplication::translate("AtomicFile", "%1. The file's old contents are kept in %2.")
                       .arg(qt_error_string(code), backup.keep())};
    return {code, {}};
}

QString protectedText(const struct stat& status)
{
    if (status.st_uid != ::geteuid())
        //: Die Datei gehört einem anderen Benutzer, der Ihnen das Ändern nicht erlaubt hat.
        return QCoreApplication::translate("AtomicFile",
                                           "The file belongs to another user, who has not allowed you to change it.");
    return QCoreApplication::translate("AtomicFile", "The file is write-protected.");
}

Failure replace(const HeldFolder& target, const QByteArray& bytes)
{
    bool kept = true;
    if (!target.fileExists())
        return replaceByRename(target, bytes, -1, kept);
    const struct stat& old = target.fileStatus();
    // Checked without opening it: a FIFO would hold the open until someone reads it.
    if (!S_ISREG(old.st_mode))
        return {0, RegularFile::notRegularText()};
    // Root may write anywhere, but a file without any write permission was protected on purpose.
    if ((old.st_mode & 0222) == 0 || !target.fileAllows(W_OK))
        return {0, protectedText(old)};
    // What the old file carries is read from the file itself; where this user may not read it, a
    // rename could not know what it would drop.
    const Descriptor reading(target.reopenFile(O_RDONLY | O_NONBLOCK | O_NOCTTY));
    // A file of several names stays one file, as common editors keep it. A rename also needs a
    // folder the user may write in, where writing the file itself needs only the file.
    if (reading.get() < 0 || old.st_nlink > 1 || !target.folderAllows(W_OK | X_OK))
        return writeInPlace(target, bytes, reading.get());
    const Failure failure = replaceByRename(target, bytes, reading.get(), kept);
    return kept ? failure : writeInPlace(target, bytes, reading.get());
}

} // namespace

bool writeFileAtomically(const QString& fileName, const QByteArray& bytes, QString* reason)
{
    HeldFolder target;
    Failure failure;
    if (target.open(QFile::encodeName(QFileInfo(fileName).absoluteFilePath()), &failure.text))
        failure = replace(target, bytes);
    if (failure.code == 0 && failure.text.isEmpty())
        return true;
    if (reason)
        *reason = failure.text.isEmpty() ? qt_error_string(failure.code) : failure.text;
    return false;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}
