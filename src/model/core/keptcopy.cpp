#include "keptcopy.h"

#include "atomicfile.h"
#include "copyname.h"
#include "heldfolder.h"
#include "newfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <functional>

#include <acl/libacl.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/acl.h>
#include <sys/vfs.h>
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

// Whether the ACL the kernel applies to a file lets in nobody but its owner and reader.
bool aclKeepsOthersOut(acl_t acl, uid_t reader)
{
    const auto bitsOf = [](acl_entry_t entry) {
        acl_permset_t permissions = nullptr;
        if (::acl_get_permset(entry, &permissions) != 0)
            return 7;
        return (::acl_get_perm(permissions, ACL_READ) == 1 ? 4 : 0)
            | (::acl_get_perm(permissions, ACL_WRITE) == 1 ? 2 : 0)
            | (::acl_get_perm(permissions, ACL_EXECUTE) == 1 ? 1 : 0);
    };
    int mask = 7;
    acl_entry_t entry = nullptr;
    for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag = ACL_UNDEFINED_TAG;
        if (::acl_get_tag_type(entry, &tag) == 0 && tag == ACL_MASK)
            mask = bitsOf(entry);
    }
    for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag = ACL_UNDEFINED_TAG;
        if (::acl_get_tag_type(entry, &tag) != 0)
            return false;
        if (tag == ACL_USER) {
            auto* user = static_cast<uid_t*>(::acl_get_qualifier(entry));
            const bool admitted = user && (*user == reader || *user == ::geteuid());
            ::acl_free(user);
            if (!admitted && (bitsOf(entry) & mask))
                return false;
        } else if ((tag == ACL_GROUP_OBJ || tag == ACL_GROUP) && (bitsOf(entry) & mask)) {
            return false;
        } else if (tag == ACL_OTHER && bitsOf(entry)) {
            return false;
        }
    }
    return true;
}

// Makes the copy this user's alone, and where owner is another user, readable by that owner too: the
// one reader besides this user whom the file surely lets read it, whatever its group, mask and other
// entries say. Reproducing who else the file lets read would be more than the copy needs, and each
// way to get it wrong lets in someone the file keeps out. Only where the kernel applies the ACL:
// through FUSE it may leave it to a daemon that keeps it as a mere attribute (bindfs), and the mode
// alone decides there, where the ACL's mask shows as the group's read. Done before the first byte
// goes in; the copy is made 0600, so it never was any more open.
//
// False where the copy, as the file system keeps it, lets in anyone else all the same: a mount may
// give its files more than they ask for (bindfs --create-with-perms, a stick's umask), or another
// owner. The file itself is asked, not what was asked of it.
bool keepFor(int copy, uid_t owner)
{
    ::fchmod(copy, 0600);
    struct statfs system = {};
    const bool kernelAppliesAcl = ::fstatfs(copy, &system) == 0 && system.f_type != FUSE_SUPER_MAGIC;
    acl_t acl = ::acl_from_mode(0600);
    if (acl && (owner == ::geteuid() || !kernelAppliesAcl || (addReader(&acl, owner) && ::acl_calc_mask(&acl) == 0)))
        ::acl_set_fd(copy, acl);
    ::acl_free(acl);

    struct stat st = {};
    if (::fstat(copy, &st) != 0 || (st.st_uid != ::geteuid() && st.st_uid != owner))
        return false;
    // Without an ACL the kernel applies, the mode alone decides.
    acl_t kept = kernelAppliesAcl ? ::acl_get_fd(copy) : nullptr;
    const bool closed = kept ? aclKeepsOthersOut(kept, owner) : (st.st_mode & 0077) == 0;
    ::acl_free(kept);
    return closed;
}

// Tells the names of the copies of the file open as file by its identity: those that bear stem, or
// any stem where stem is empty. None where the file has no identity: a copy of it cannot be told
// from one of a file made since in its inode.
std::function<bool(const QByteArray&)> copiesOfFile(int file, const QByteArray& stem)
{
    const QByteArray identity = CopyName::identityOf(file);
    return [=](const QByteArray& entry) { return CopyName::isCopyOf(entry, stem, identity); };
}

// The stem the file's own copies bear beside it: that of its name, or any where the file has several
// names, which may be in other folders. In the data folder any stem at all: the path a copy was made
// under may lead elsewhere now (a stick mounted at another place, its folder renamed), while the
// identity stays the file's.
QByteArray stemBeside(int file, const QByteArray& name)
{
    struct stat st = {};
    return ::fstat(file, &st) == 0 && st.st_nlink > 1 ? QByteArray() : CopyName::stemOf(name);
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
    const QByteArray identity = CopyName::identityOf(file);
    QByteArray stem = CopyName::stemOf(target.name());
    const uid_t reader = st.st_uid;
    // A file of several names, which may be in other folders, keeps it where a load by any of them
    // finds it.
    if (st.st_nlink == 1) {
        m_folder = duplicate(target.folder());
        m_folderPath = target.folderPath();
        m_file = std::make_unique<NewFile>(m_folder, SaveNames::stemOf(target.name()));
    }
    if (!m_file || !m_file->create(0600) || !keepFor(m_file->fd(), reader)) {
        // Else, where the file's folder may not be written, and where it does not keep the copy
        // closed, this user's own data folder, where the copy is this user's alone.
        m_file.reset();
        if (m_folder >= 0)
            ::close(m_folder);
        m_folder = openDataFolder(true);
        if (m_folder < 0)
            return errno;
        m_folderPath = QFile::encodeName(dataFolder());
        stem = CopyName::stemOf(target.path());
        removeDeadTemporaries(m_folder, SaveNames::stemOf(stem), ::geteuid());
        m_file = std::make_unique<NewFile>(m_folder, SaveNames::stemOf(stem));
        if (!m_file->create(0600))
            return errno;
        // The folder is this user's alone, whatever the copy in it shows.
        keepFor(m_file->fd(), ::geteuid());
    }
    if (!copyAll(file, m_file->fd()) || ::fsync(m_file->fd()) != 0)
        return errno;
    if (!m_file->giveName(
            [&](int attempt) { return attempt > 100 ? QByteArray() : CopyName::randomName(stem, identity); }))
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

void KeptCopy::removeCopiesOf(const HeldFolder& target, int file, uid_t alsoOf)
{
    removeDeadLeftovers(target.folder(), SaveNames::stemOf(target.name()),
                        copiesOfFile(file, stemBeside(file, target.name())), alsoOf);
}

QList<KeptCopy::Found> KeptCopy::copiesOf(const QString& fileName)
{
    // The file itself and the folder it is in, by the path it was opened by; no other path. Every copy
    // by its name, as an editor finds its recovery files, whatever file it was made of: one made
    // before the stick was mounted anew, or before its file was put where another was, is told of
    // all the same; and those of its identity beside it under another of its names, and in the data
    // folder under any path, with the name or path they were made under.
    const QFileInfo real(QFileInfo(fileName).canonicalFilePath());
    const Descriptor file(::open(QFile::encodeName(real.filePath()).constData(), O_PATH | O_CLOEXEC));
    if (file.get() < 0)
        return {};
    QList<Found> found;
    // Beside the file a stem is a name in its folder, in the data folder a whole path.
    const auto collect = [&](int folder, const QString& folderPath, const QString& stemmed,
                             const std::function<bool(const QByteArray&)>& isOwnCopy, bool stemsAreNames) {
        const QByteArray stem = CopyName::stemOf(QFile::encodeName(stemmed));
        QList<Found> here;
        forEachName(folder, [&](const QByteArray& entry) {
            const bool named = CopyName::isCopyNamed(entry, stem);
            if (!named && !isOwnCopy(entry))
                return true;
            QString madeOf;
            if (!named)
                madeOf = (stemsAreNames ? folderPath + '/' : QString()) + QFile::decodeName(CopyName::madeUnder(entry));
            here << Found{folderPath + '/' + QFile::decodeName(entry), madeOf};
            return true;
        });
        std::sort(here.begin(), here.end(), [](const Found& a, const Found& b) { return a.path < b.path; });
        found << here;
    };
    const Descriptor beside(::open(QFile::encodeName(real.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    collect(beside.get(), real.path() == "/" ? QString() : real.path(), real.fileName(),
            copiesOfFile(file.get(), stemBeside(file.get(), QFile::encodeName(real.fileName()))), true);
    const Descriptor own(openDataFolder(false));
    collect(own.get(), dataFolder(), real.filePath(), copiesOfFile(file.get(), {}), false);
    return found;
}
