#include "atomicfile.h"

#include "extendedattributes.h"
#include "linkresolver.h"
#include "regularfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
// its temporary file until it is renamed or removed, so a file of that name that nobody locks was
// left by a writer that died, and the next save of a target with that stem removes it, where it is
// this user's own or, for root, that of the owner of the file root saves for: another user's file
// of that name is not this user's to remove. Two long names that begin alike share a stem; an
// unlocked leftover is dead whichever of them it was for.
const QByteArray TEMPORARYMARK = QByteArrayLiteral(".tesview-save-");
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

bool isTemporaryOf(const QByteArray& entry, const QByteArray& stem)
{
    if (!entry.startsWith(stem + TEMPORARYMARK))
        return false;
    const QByteArray random = entry.mid(stem.size() + TEMPORARYMARK.size());
    return !random.isEmpty()
        && std::all_of(random.begin(), random.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

void removeLeftovers(const QByteArray& target, uid_t owner)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? target.left(slash) : QByteArray("/");
    const QByteArray stem = stemOf(target.mid(slash + 1));
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray entry(e->d_name);
        if (!isTemporaryOf(entry, stem))
            continue;
        const QByteArray path = folder + '/' + entry;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st = {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_uid == ::geteuid() || st.st_uid == owner)
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

QByteArray folderOf(const QByteArray& path)
{
    return path.left(qMax(qsizetype(1), path.lastIndexOf('/')));
}

// Created beside the target with the mode given. A new file asks for 0666, so the kernel applies
// the umask and the folder's default ACL exactly as for a file created in place; the process umask
// is never touched.
int createTemporary(const QByteArray& target, QByteArray& temp, mode_t mode)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray stem = target.left(slash + 1) + stemOf(target.mid(slash + 1));
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = stem + TEMPORARYMARK + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            // Released when the file is closed, or by the system when this process dies.
            while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Only root may give a file away, and a user may give it only a group he belongs to. A rename
// also needs a folder the user may write in, where writing the file itself needs only the file.
bool renameCanKeepAttributes(const QByteArray& target, const struct stat& old)
{
    const uid_t user = ::geteuid();
    return (user == 0 || user == old.st_uid) && ::access(folderOf(target).constData(), W_OK | X_OK) == 0;
}

// False where the temporary file cannot carry the replaced file's owner, group, mode and extended
// attributes. The attributes come before the mode: with an ACL the mode's group bits are its mask,
// so the mode alone would open the file to the whole group until the ACL narrows it again; the ACL
// sets the mode as the old file had it. Owner first, since a change of owner drops some of them.
// Read back, since the system drops a set-group bit of a group the user is not in without a word.
bool takeOverAttributes(int fd, const struct stat& old, const ExtendedAttributes& attributes)
{
    struct stat now = {};
    ExtendedAttributes taken;
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 && attributes.applyTo(fd) && ::fchmod(fd, old.st_mode & 07777) == 0
        && ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid
        && (now.st_mode & 07777) == (old.st_mode & 07777) && taken.readFrom(fd) && taken == attributes;
}

// Makes the rename itself durable; 0 or errno's code. A folder this user may write in but not read
// (a hand-in folder) cannot be opened for it: the rename was made, and is as safe as the system
// makes it on its own.
int syncFolder(const QByteArray& path)
{
    const int fd = ::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? 0 : errno;
    // Some file systems cannot sync a folder; the rename is then as safe as they make it.
    const int code = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return code;
}

// Writes a complete new file beside the target and renames it over the target. With old given, the
// temporary file is open to nobody but this user from its creation on and takes the old file's
// attributes before it holds a byte; where it cannot take them, kept turns false and nothing is
// written.
Failure replaceByRename(const QByteArray& target, const QByteArray& bytes, const struct stat* old,
                        const ExtendedAttributes& attributes, bool& kept)
{
    removeLeftovers(target, old ? old->st_uid : ::geteuid());
    QByteArray temp;
    const int fd = createTemporary(target, temp, old ? old->st_mode & 0600 : 0666);
    if (fd < 0)
        return {errno, {}};
    kept = !old || takeOverAttributes(fd, *old, attributes);
    bool ok = kept && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int code = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        return {code, {}};
    }
    return {syncFolder(target), {}};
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

// Overwrites the file itself, as far as its own permissions let this user. The open cannot wait
// (a FIFO put in its place is refused), follows no link put in its place, and writes only the
// file that was checked: another one put there since is refused. A longer old file is cut to the
// new length before the new bytes go in, so that no moment leaves the new contents followed by the
// old file's tail.
Failure writeInPlace(const QByteArray& target, const QByteArray& bytes, const struct stat& checked)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENXIO ? Failure{0, RegularFile::notRegularText()} : Failure{errno, {}};
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {0, RegularFile::notRegularText()};
    }
    if (st.st_dev != checked.st_dev || st.st_ino != checked.st_ino) {
        ::close(fd);
        return {0, replacedText()};
    }
    int code = reserveRoom(fd, bytes.size());
    if (code == 0 && st.st_size > bytes.size() && ::ftruncate(fd, off_t(bytes.size())) != 0)
        code = errno;
    if (code == 0 && !(writeAll(fd, bytes) && ::fsync(fd) == 0))
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    return {code, {}};
}

Failure replace(const QByteArray& target, const QByteArray& bytes)
{
    bool kept = true;
    struct stat old = {};
    if (::stat(target.constData(), &old) != 0)
        return errno == ENOENT ? replaceByRename(target, bytes, nullptr, {}, kept) : Failure{errno, {}};
    // Checked without opening it: a FIFO would hold the open until someone reads it.
    if (!S_ISREG(old.st_mode))
        return {0, RegularFile::notRegularText()};
    // Root may write anywhere, but a file without any write permission was protected on purpose.
    if ((old.st_mode & 0222) == 0 || ::access(target.constData(), W_OK) != 0)
        return {0, QCoreApplication::translate("AtomicFile", "The file is write-protected.")};
    // A file of several names stays one file, as common editors keep it.
    ExtendedAttributes attributes;
    if (old.st_nlink > 1 || !renameCanKeepAttributes(target, old) || !attributes.readFrom(target))
        return writeInPlace(target, bytes, old);
    const Failure failure = replaceByRename(target, bytes, &old, attributes, kept);
    return kept ? failure : writeInPlace(target, bytes, old);
}

} // namespace

bool writeFileAtomically(const QString& fileName, const QByteArray& bytes, QString* reason)
{
    QByteArray target;
    Failure failure;
    if (LinkResolver::resolve(QFile::encodeName(QFileInfo(fileName).absoluteFilePath()), target, &failure.text))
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
