#include "keptcopy.h"

#include "atomicfile.h"
#include "copyname.h"
#include "heldfolder.h"
#include "newfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <functional>

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <unistd.h>

namespace {

QString dataFolder()
{
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return own.isEmpty() ? QString() : own + QStringLiteral("/TesView/backups");
}

// This user's data folder for copies, open for use as the base of the *at calls, -1 with errno set
// where there is none. Only this user may enter it, also where an earlier run left it open: a home
// that others may pass (as useradd makes it) must not let them read the programs kept there.
int openDataFolder(bool make)
{
    const QString own = dataFolder();
    if (own.isEmpty()) {
        errno = ENOENT;
        return -1;
    }
    const QByteArray path = QFile::encodeName(own);
    if (make && (!QDir().mkpath(QFileInfo(own).path()) || (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)))
        return -1;
    Descriptor folder(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st = {};
    if (folder.get() < 0 || ::fstat(folder.get(), &st) != 0)
        return -1;
    if (st.st_uid != ::geteuid()) {
        errno = EACCES;
        return -1;
    }
    if ((st.st_mode & 0077) && ::fchmod(folder.get(), 0700) != 0)
        return -1;
    return folder.release();
}

bool addReader(acl_t* acl, uid_t user)
{
    acl_entry_t entry = nullptr;
    acl_permset_t permissions = nullptr;
    return ::acl_create_entry(acl, &entry) == 0 && ::acl_set_tag_type(entry, ACL_USER) == 0
        && ::acl_set_qualifier(entry, &user) == 0 && ::acl_get_permset(entry, &permissions) == 0
        && ::acl_clear_perms(permissions) == 0 && ::acl_add_perm(permissions, ACL_READ) == 0
        && ::acl_set_permset(entry, permissions) == 0;
}

// Makes the copy this user's alone, and where owner is another user, readable by that owner too (on a
// file system that keeps ACLs): the one reader besides this user whom the file surely lets read it,
// whatever its group, mask and other entries say. Reproducing who else the file lets read would be
// more than the copy needs, and each way to get it wrong lets in someone the file keeps out. Done
// before the first byte goes in; the copy is made 0600, so it never was any more open.
void keepFor(int copy, uid_t owner)
{
    ::fchmod(copy, 0600);
    acl_t acl = ::acl_from_mode(0600);
    if (!acl)
        return;
    if (owner == ::geteuid() || (addReader(&acl, owner) && ::acl_calc_mask(&acl) == 0))
        ::acl_set_fd(copy, acl);
    ::acl_free(acl);
}

// Whether stem, the stem of a copy in folder, stands for the file st describes: a stem that is not
// cut must name that very file (by device and inode), so that a copy kept under another name of a
// file with several names is found too; a cut one must be one of the file's own stems. byPath: the
// stem stands for a whole path, not for a name in folder.
bool keptFor(int folder, const QByteArray& stem, const struct stat& st, const QByteArrayList& ownStems, bool byPath)
{
    if (CopyName::isShortened(stem))
        return ownStems.contains(stem);
    const QByteArray name = CopyName::nameOf(stem);
    if (name.isEmpty() || name.startsWith('/') != byPath || (!byPath && name.contains('/')))
        return false;
    struct stat named = {};
    const bool there = byPath ? ::stat(name.constData(), &named) == 0
                              : ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0;
    return there && named.st_dev == st.st_dev && named.st_ino == st.st_ino;
}

// Calls found with the name of each copy in folder that was kept for the file st describes.
void forEachCopy(int folder, const struct stat& st, const QByteArrayList& ownStems, bool byPath,
                 const std::function<void(const QByteArray&)>& found)
{
    forEachName(folder, [&](const QByteArray& entry) {
        const QByteArray stem = CopyName::stemOfCopy(entry);
        if (!stem.isEmpty() && keptFor(folder, stem, st, ownStems, byPath))
            found(entry);
        return true;
    });
}

QStringList copiesIn(int folder, const QString& folderPath, const struct stat& st, const QByteArrayList& ownStems,
                     bool byPath)
{
    QStringList found;
    forEachCopy(folder, st, ownStems, byPath,
                [&](const QByteArray& entry) { found << folderPath + '/' + QFile::decodeName(entry); });
    found.sort();
    return found;
}

// Removes this user's copies in folder kept for the file st describes that no save holds locked.
void removeCopiesIn(int folder, const struct stat& st, const QByteArrayList& ownStems, bool byPath)
{
    forEachCopy(folder, st, ownStems, byPath,
                [folder](const QByteArray& entry) { removeIfDead(folder, entry, ::geteuid()); });
}

} // namespace

KeptCopy::KeptCopy() = default;

KeptCopy::~KeptCopy()
{
    m_file.reset();
    if (m_folder >= 0)
        ::close(m_folder);
}

int KeptCopy::make(const HeldFolder& target, int file)
{
    struct stat st = {};
    if (::fstat(file, &st) != 0)
        return errno;
    QByteArray stem = CopyName::stemOf(target.name());
    uid_t reader = st.st_uid;
    m_folder = duplicate(target.folder());
    m_folderPath = target.folderPath();
    m_file = std::make_unique<NewFile>(m_folder, SaveNames::stemOf(stem));
    if (m_folder < 0 || !m_file->create(0600)) {
        // The file's folder may not be written: this user's own data folder, where the copy is this
        // user's alone.
        m_file.reset();
        if (m_folder >= 0)
            ::close(m_folder);
        m_folder = openDataFolder(true);
        if (m_folder < 0)
            return errno;
        m_folderPath = QFile::encodeName(dataFolder());
        stem = CopyName::stemOf(target.path());
        reader = ::geteuid();
        removeDeadTemporaries(m_folder, SaveNames::stemOf(stem), ::geteuid());
        m_file = std::make_unique<NewFile>(m_folder, SaveNames::stemOf(stem));
        if (!m_file->create(0600))
            return errno;
    }
    keepFor(m_file->fd(), reader);
    if (!copyAll(file, m_file->fd()) || ::fsync(m_file->fd()) != 0)
        return errno;
    if (!m_file->giveName([&stem](int attempt) {
            return attempt > 100 ? QByteArray() : SaveNames::randomName(stem, CopyName::MARK);
        }))
        return errno;
    return syncFolder(m_folder);
}

QString KeptCopy::keep()
{
    if (!m_file)
        return {};
    m_file->keepName();
    return QFile::decodeName(m_folderPath + '/' + m_file->name());
}

void KeptCopy::discard()
{
    m_file.reset();
}

void KeptCopy::removeCopiesOf(const HeldFolder& target)
{
    // The file that bears the name now: a save by a rename has put a new one there.
    struct stat st = {};
    if (::fstatat(target.folder(), target.name().constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    removeCopiesIn(target.folder(), st, {CopyName::stemOf(target.name())}, false);
    const Descriptor own(openDataFolder(false));
    if (own.get() >= 0)
        removeCopiesIn(own.get(), st, {CopyName::stemOf(target.path())}, true);
}

QStringList KeptCopy::copiesOf(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QByteArray path = QFile::encodeName(info.absoluteFilePath());
    const QByteArray real = QFile::encodeName(info.canonicalFilePath());
    struct stat st = {};
    if (real.isEmpty() || ::stat(real.constData(), &st) != 0)
        return {};
    const qsizetype slash = real.lastIndexOf('/');
    const QByteArray folderPath = slash > 0 ? real.left(slash) : QByteArray("/");
    const Descriptor beside(::open(folderPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    QStringList found;
    if (beside.get() >= 0)
        found = copiesIn(beside.get(), QFile::decodeName(slash > 0 ? folderPath : QByteArray()), st,
                         {CopyName::stemOf(real.mid(slash + 1))}, false);
    const QString ownPath = dataFolder();
    const Descriptor own(ownPath.isEmpty() ? -1
                                           : ::open(QFile::encodeName(ownPath).constData(),
                                                    O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (own.get() >= 0)
        found << copiesIn(own.get(), ownPath, st, {CopyName::stemOf(path), CopyName::stemOf(real)}, true);
    return found;
}
