#include "keptcopy.h"

#include "atomicfile.h"
#include "heldfolder.h"
#include "newfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QByteArray COPYMARK = QByteArrayLiteral(".tesview-backup-");

// Keys longer than this are cut and told apart by a hash of the whole, so that the copy's name (with
// the mark and the random part) fits the 255 bytes a folder takes.
constexpr qsizetype KEYBYTES = 200;

QByteArray stemOfKey(const QByteArray& key)
{
    if (key.size() <= KEYBYTES)
        return key;
    qsizetype end = KEYBYTES - 20;
    while (end > 0 && (uchar(key.at(end)) & 0xC0) == 0x80)
        --end;
    return key.left(end) + '~' + QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
}

// The copy kept in the data folder is named by the file's whole path.
QByteArray keyOfPath(const QByteArray& path)
{
    QByteArray key = path;
    return key.replace('/', '%');
}

QString dataFolder()
{
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return own.isEmpty() ? QString() : own + QStringLiteral("/TesView/backups");
}

int openFolder(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Takes the permission to write, execute or more away from an entry of the copy's ACL, or all of it.
void keepReadingOnly(acl_entry_t entry, bool read)
{
    acl_permset_t permissions = nullptr;
    if (::acl_get_permset(entry, &permissions) != 0)
        return;
    const bool had = ::acl_get_perm(permissions, ACL_READ) == 1;
    ::acl_clear_perms(permissions);
    if (read && had)
        ::acl_add_perm(permissions, ACL_READ);
    ::acl_set_permset(entry, permissions);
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

// Lets those read the copy whom the file lets read it, and no one else.
void shareLikeFile(int copy, int file, const struct stat& st)
{
    struct stat now = {};
    const bool fileGroup = ::fchown(copy, uid_t(-1), st.st_gid) == 0
        || (::fstat(copy, &now) == 0 && now.st_gid == st.st_gid);
    const mode_t mode = 0600 | (st.st_mode & 0004) | (fileGroup ? st.st_mode & 0040 : 0);
    const bool ownerReached = st.st_uid == ::geteuid() || (st.st_mode & 0004) || !(st.st_mode & 0400);
    acl_t acl = ::acl_get_fd(file);
    if (!acl)
        acl = ::acl_from_mode(st.st_mode);
    bool set = false;
    if (acl) {
        acl_entry_t entry = nullptr;
        for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
            acl_tag_t tag = ACL_UNDEFINED_TAG;
            ::acl_get_tag_type(entry, &tag);
            if (tag == ACL_USER_OBJ) {
                acl_permset_t permissions = nullptr;
                ::acl_get_permset(entry, &permissions);
                ::acl_clear_perms(permissions);
                ::acl_add_perm(permissions, ACL_READ);
                ::acl_add_perm(permissions, ACL_WRITE);
                ::acl_set_permset(entry, permissions);
            } else if (tag != ACL_MASK) {
                keepReadingOnly(entry, tag != ACL_GROUP_OBJ || fileGroup);
            }
        }
        set = (ownerReached || addReader(&acl, st.st_uid)) && ::acl_calc_mask(&acl) == 0 && ::acl_set_fd(copy, acl) == 0;
        ::acl_free(acl);
    }
    // A file system without ACLs keeps the mode alone.
    if (!set)
        ::fchmod(copy, mode);
}

QStringList copiesIn(const QString& folder, const QByteArray& stem)
{
    QStringList found;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (SaveNames::isRandomNameOf(QFile::encodeName(entry), stem, COPYMARK))
            found << dir.filePath(entry);
    }
    return found;
}

// Removes this user's copies of stem in folder that no save holds locked.
void removeCopiesIn(int folder, const QByteArray& stem)
{
    forEachName(folder, [&](const QByteArray& entry) {
        if (SaveNames::isRandomNameOf(entry, stem, COPYMARK))
            removeIfDead(folder, entry, ::geteuid());
        return true;
    });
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
    QByteArray stem = stemOfKey(target.name());
    m_folder = duplicate(target.folder());
    m_folderPath = target.folderPath();
    m_file = std::make_unique<NewFile>(m_folder, SaveNames::stemOf(stem));
    if (m_folder < 0 || !m_file->create(0600)) {
        // The file's folder may not be written: this user's own data folder.
        m_file.reset();
        if (m_folder >= 0)
            ::close(m_folder);
        const QString own = dataFolder();
        if (own.isEmpty() || !QDir().mkpath(own))
            return EACCES;
        m_folderPath = QFile::encodeName(own);
        m_folder = openFolder(own);
        if (m_folder < 0)
            return errno;
        stem = stemOfKey(keyOfPath(target.path()));
        removeDeadTemporaries(m_folder, SaveNames::stemOf(stem), ::geteuid());
        m_file = std::make_unique<NewFile>(m_folder, SaveNames::stemOf(stem));
        if (!m_file->create(0600))
            return errno;
    }
    if (!copyAll(file, m_file->fd()) || ::fsync(m_file->fd()) != 0)
        return errno;
    shareLikeFile(m_file->fd(), file, st);
    if (!m_file->giveName([&stem](int attempt) {
            return attempt > 100 ? QByteArray() : SaveNames::randomName(stem, COPYMARK);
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
    removeCopiesIn(target.folder(), stemOfKey(target.name()));
    const QString own = dataFolder();
    const Descriptor folder(own.isEmpty() ? -1 : openFolder(own));
    if (folder.get() >= 0)
        removeCopiesIn(folder.get(), stemOfKey(keyOfPath(target.path())));
}

QStringList KeptCopy::copiesOf(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString real = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QFileInfo file(real);
    QStringList found = copiesIn(file.absolutePath(), stemOfKey(QFile::encodeName(file.fileName())));
    if (const QString own = dataFolder(); !own.isEmpty())
        found << copiesIn(own, stemOfKey(keyOfPath(QFile::encodeName(real))));
    return found;
}
