#include "newfile.h"

#include "savelock.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SaveNames {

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

bool isRandomNameOf(const QByteArray& entry, const QByteArray& stem, const QByteArray& mark)
{
    if (!entry.startsWith(stem + mark))
        return false;
    const QByteArray random = entry.mid(stem.size() + mark.size());
    return !random.isEmpty()
        && std::all_of(random.begin(), random.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

} // namespace SaveNames

namespace {

constexpr int NAMEATTEMPTS = 100;

// Moves from to the free name to in folder; EEXIST where to is taken.
bool renameToFreeName(int folder, const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(folder, from.constData(), folder, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without an exclusive rename (FAT through FUSE): the names are random, so the look
    // before the rename only guards against what no other writer makes on purpose.
    struct stat st = {};
    if (::fstatat(folder, to.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && ::renameat(folder, from.constData(), folder, to.constData()) == 0;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool nameHolds(int folder, const QByteArray& name, int fd)
{
    struct stat named = {}, open = {};
    return ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0
        && sameFile(named, open);
}

} // namespace

NewFile::NewFile(int folder, QByteArray stem) : m_folder(folder), m_stem(std::move(stem)) {}

NewFile::~NewFile()
{
    if (!m_keep && isNamed() && m_fd.get() >= 0 && nameHolds(m_folder, m_name, m_fd.get()))
        ::unlinkat(m_folder, m_name.constData(), 0);
}

bool NewFile::create(mode_t mode)
{
    // An unnamed file can be named only through /proc; without it, a name from the start.
    if (descriptorPathsWork()) {
        Descriptor unnamed(::openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (unnamed.get() >= 0) {
            // Nobody else can reach it to lock it, but the lock must be there once it has a name.
            if (SaveLock::take(unnamed.get()) == SaveLock::Outcome::Failed)
                return false;
            m_fd.swap(unnamed);
            return true;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
    }
    return createNamed(mode);
}

bool NewFile::createNamed(mode_t mode)
{
    for (int attempt = 0; attempt < NAMEATTEMPTS; ++attempt) {
        const QByteArray name = SaveNames::randomName(m_stem, SaveNames::TEMPORARYMARK);
        Descriptor fd(::openat(m_folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd.get() < 0 && errno == EEXIST)
            continue;
        if (fd.get() < 0)
            return false;
        const SaveLock::Outcome lock = SaveLock::take(fd.get());
        const int code = errno;
        const bool locked = SaveLock::isOurs(lock);
        // Swept away by another save before the lock, or locked by another reader first: another name.
        if (locked && nameHolds(m_folder, name, fd.get())) {
            m_fd.swap(fd);
            m_name = name;
            return true;
        }
        if (!locked && nameHolds(m_folder, name, fd.get()))
            ::unlinkat(m_folder, name.constData(), 0);
        if (lock == SaveLock::Outcome::Failed) {
            errno = code;
            return false;
        }
    }
    errno = EEXIST;
    return false;
}

bool NewFile::giveName(const std::function<QByteArray(int)>& candidate)
{
    const QByteArray source = descriptorPath(m_fd.get());
    for (int attempt = 1;; ++attempt) {
        const QByteArray name = candidate(attempt);
        if (name.isEmpty()) {
            errno = EEXIST;
            return false;
        }
        const bool named = isNamed()
            ? renameToFreeName(m_folder, m_name, name)
            : ::linkat(AT_FDCWD, source.constData(), m_folder, name.constData(), AT_SYMLINK_FOLLOW) == 0;
        if (named) {
            m_name = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
}

bool NewFile::giveTemporaryName()
{
    return isNamed() || giveName([this](int attempt) {
        return attempt > NAMEATTEMPTS ? QByteArray() : SaveNames::randomName(m_stem, SaveNames::TEMPORARYMARK);
    });
}

void forEachName(int folder, const std::function<bool(const QByteArray&)>& visit)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_NONBLOCK | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent* e = ::readdir(dir)) {
        if (!visit(QByteArray(e->d_name)))
            break;
    }
    ::closedir(dir);
}

namespace {

// Opens a file to test its lock with: for reading, as a lock of its byte range needs on NFS, or for
// writing where this user may only write it.
int openToTest(int folder, const QByteArray& name)
{
    constexpr int FLAGS = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::openat(folder, name.constData(), O_RDONLY | FLAGS);
    return fd >= 0 || (errno != EACCES && errno != EPERM) ? fd : ::openat(folder, name.constData(), O_WRONLY | FLAGS);
}

} // namespace

uid_t ownerOfNewFiles(int folder, const QByteArray& stem)
{
    NewFile probe(folder, stem);
    struct stat st = {};
    return probe.create(0600) && ::fstat(probe.fd(), &st) == 0 ? st.st_uid : ::geteuid();
}

void removeDeadLeftovers(int folder, const QByteArray& stem, const std::function<bool(const QByteArray&)>& isLeftover,
                         uid_t alsoOf)
{
    const uid_t me = ::geteuid();
    // Learnt only where a leftover shows another owner, which on most folders none does.
    std::optional<uid_t> shownForMine;
    const auto mayRemove = [&](uid_t owner) {
        if (owner == me || owner == alsoOf)
            return true;
        if (!shownForMine)
            shownForMine = ownerOfNewFiles(folder, stem);
        return owner == *shownForMine;
    };
    forEachName(folder, [&](const QByteArray& entry) {
        if (!isLeftover(entry))
            return true;
        // Held by this test until it is gone, so that no writer takes it between the test and the
        // removal.
        const Descriptor fd(openToTest(folder, entry));
        struct stat st = {};
        if (fd.get() >= 0 && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && mayRemove(st.st_uid)
            && SaveLock::take(fd.get()) == SaveLock::Outcome::Taken && nameHolds(folder, entry, fd.get()))
            ::unlinkat(folder, entry.constData(), 0);
        return true;
    });
}

void removeDeadTemporaries(int folder, const QByteArray& stem, uid_t alsoOf)
{
    removeDeadLeftovers(
        folder, stem,
        [&stem](const QByteArray& entry) { return SaveNames::isRandomNameOf(entry, stem, SaveNames::TEMPORARYMARK); },
        alsoOf);
}

int syncFolder(int folder)
{
    const Descriptor fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == EACCES || errno == EPERM ? 0 : errno;
    // Some file systems cannot sync a folder; the change is then as safe as they make it.
    return ::fsync(fd.get()) == 0 || errno == EINVAL ? 0 : errno;
}
