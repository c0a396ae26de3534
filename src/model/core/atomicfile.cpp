#include "atomicfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As the kernel counts the links it follows in one path.
constexpr int MAXLINKS = 40;

// What failed: errno's code, or a text of our own.
struct Failure
{
    int code = 0;
    QString text;
};

// The file a chain of symbolic links ends at, which need not exist yet. The rename replaces
// whatever name it is given, so writing to the link's own name would turn it into a plain file.
bool resolveLinks(QByteArray& path)
{
    for (int hops = 0; hops < MAXLINKS; ++hops) {
        struct stat st = {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        QByteArray target(qsizetype(PATH_MAX) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n >= target.size())
            return false;
        target.truncate(n);
        if (!target.startsWith('/'))
            target = path.left(path.lastIndexOf('/') + 1) + target;
        path = target;
    }
    errno = ELOOP;
    return false;
}

// Temporary files are named <stem>.tesview-save-<random>, where the stem is the target's name or,
// for a long one, its first STEMBYTES bytes: the mark and the random part add up to 27 bytes, so a
// name that fits the folder's limit (255 bytes) would not fit with them. The writer holds a lock on
// its temporary file until it is renamed or removed, so a file of that name that nobody locks was
// left by a writer that died, and the next save of a target with that stem removes it. Two long
// names that begin alike share a stem; an unlocked leftover is dead whichever of them it was for.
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

void removeLeftovers(const QByteArray& target)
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
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

// Created beside the target with mode 0666, so the kernel applies the umask and the folder's
// default ACL exactly as for a file created in place; the process umask is never touched.
int createTemporary(const QByteArray& target, QByteArray& temp)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray stem = target.left(slash + 1) + stemOf(target.mid(slash + 1));
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = stem + TEMPORARYMARK + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

// A replaced file keeps its owner, as far as we may set it, and its permissions.
bool takeOverAttributes(int fd, const struct stat& old)
{
    // Only root may give a file away; a user may still keep its group.
    const bool owned = ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, uid_t(-1), old.st_gid) == 0;
    Q_UNUSED(owned)
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Makes the rename itself durable; 0 or errno's code.
int syncFolder(const QByteArray& path)
{
    const QByteArray folder = path.left(qMax(qsizetype(1), path.lastIndexOf('/')));
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Some file systems cannot sync a folder; the rename is then as safe as they make it.
    const int code = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return code;
}

Failure replace(const QByteArray& target, const QByteArray& bytes)
{
    struct stat old = {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    // Root may write anywhere, but a file without any write permission was protected on purpose.
    if (exists && ((old.st_mode & 0222) == 0 || ::access(target.constData(), W_OK) != 0))
        return {0, QCoreApplication::translate("AtomicFile", "The file is write-protected.")};
    removeLeftovers(target);
    QByteArray temp;
    const int fd = createTemporary(target, temp);
    if (fd < 0)
        return {errno, {}};
    bool ok = writeAll(fd, bytes) && (!exists || takeOverAttributes(fd, old)) && ::fsync(fd) == 0;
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

} // namespace

bool writeFileAtomically(const QString& fileName, const QByteArray& bytes, QString* reason)
{
    QByteArray target = QFile::encodeName(QFileInfo(fileName).absoluteFilePath());
    Failure failure;
    if (!resolveLinks(target))
        failure.code = errno;
    else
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
