#include "heldfolder.h"

#include "descriptor.h"
#include "failreason.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <unistd.h>

namespace {

// As the kernel counts the links it follows in one path.
constexpr int MAXLINKS = 40;

// The names of path, one by one. A path that ends in "/" (or "/.") names a folder, as the kernel takes
// it: it keeps a last "." that makes the walk go into the name before it, which must then be a folder
// ("Not a directory" where it is a file), and then refuse the folder itself.
QList<QByteArray> partsOf(const QByteArray& path)
{
    QList<QByteArray> parts = path.split('/');
    const bool folder = parts.size() > 1 && (parts.last().isEmpty() || parts.last() == ".");
    parts.removeIf([](const QByteArray& part) { return part.isEmpty() || part == "."; });
    if (folder && !parts.isEmpty())
        parts.append(".");
    return parts;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool mayFollow(const struct stat& link, int holder)
{
    if (link.st_uid == ::geteuid() || link.st_uid == 0)
        return true;
    struct stat folder = {};
    return ::fstat(holder, &folder) == 0 && folder.st_uid == link.st_uid;
}

// The link's text, read through its own descriptor (O_PATH | O_NOFOLLOW opened the link itself).
bool readLink(int link, QByteArray& target, int& code)
{
    target.resize(qsizetype(PATH_MAX) + 1);
    const ssize_t n = ::readlinkat(link, "", target.data(), size_t(target.size()));
    if (n < 0 || n >= target.size()) {
        code = n < 0 ? errno : ENAMETOOLONG;
        return false;
    }
    target.truncate(n);
    return true;
}

// Whether this user may do what mode asks with the file open as fd, which is name in the folder open
// as base.
int accessOf(int fd, int base, const QByteArray& name, int mode)
{
    const int result = ::faccessat(fd, "", mode, AT_EMPTY_PATH);
    if (result == 0 || (errno != EINVAL && errno != ENOSYS))
        return result;
    // Kernels before faccessat2 take no empty name; the descriptor's entry in /proc is the same file.
    if (descriptorPathsWork())
        return ::access(descriptorPath(fd).constData(), mode);
    // Without /proc, by its name in the folder that holds it ("." for the folder itself), where that
    // still leads to it.
    struct stat held = {}, named = {};
    if (::fstat(fd, &held) != 0 || ::fstatat(base, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    if (!sameFile(held, named)) {
        errno = ESTALE;
        return -1;
    }
    return ::faccessat(base, name.constData(), mode, 0);
}

} // namespace

// The folders reached so far, each with the path that names it for messages, from "/" on, and the
// names still to go; the walk moves through them one name at a time, as the kernel resolves a path.
class HeldFolder::Walk
{
public:
    explicit Walk(const QByteArray& path) : m_pending(partsOf(path)) {}
    ~Walk() { release(); }

    bool startAtRoot()
    {
        release();
        const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (root < 0)
            return false;
        m_folders.append({root, QByteArray()});
        return true;
    }

    // Takes the next name and goes through it: into a folder, up for "..", along a trusted link, or
    // to the end, where held is filled in. False with reason set where the walk cannot go on.
    bool step(HeldFolder& held, QString* reason)
    {
        const QByteArray part = m_pending.takeFirst();
        // Left by a path that ends in "/": the name before it was a folder, and nothing follows.
        if (part == ".")
            return !m_pending.isEmpty() || failWithReason(reason, qt_error_string(EISDIR));
        if (part == "..") {
            // The folder it was reached from, as the kernel takes ".." once the links are resolved.
            if (m_folders.size() > 1)
                ::close(m_folders.takeLast().fd);
            return !m_pending.isEmpty() || failWithReason(reason, qt_error_string(EISDIR));
        }
        const Folder& here = m_folders.last();
        const QByteArray next = here.path + '/' + part;
        Descriptor fd(::openat(here.fd, part.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (fd.get() < 0) {
            // Only the last name need not be there: the file a save makes.
            if (errno == ENOENT && m_pending.isEmpty())
                return arrive(held, part, next, -1, {}, reason);
            return failWithReason(reason, qt_error_string(errno));
        }
        struct stat st = {};
        if (::fstat(fd.get(), &st) != 0)
            return failWithReason(reason, qt_error_string(errno));
        if (S_ISLNK(st.st_mode))
            return followLink(fd.get(), st, next, reason);
        if (m_pending.isEmpty())
            return arrive(held, part, next, fd.release(), st, reason);
        if (!S_ISDIR(st.st_mode))
            return failWithReason(reason, qt_error_string(ENOTDIR));
        m_folders.append({fd.release(), next});
        return true;
    }

    bool done() const { return m_pending.isEmpty(); }

private:
    struct Folder
    {
        int fd;
        QByteArray path;
    };

    // Puts the link's text before the names still to go, where the rule for links lets it be followed.
    bool followLink(int link, const struct stat& st, const QByteArray& path, QString* reason)
    {
        if (++m_hops > MAXLINKS)
            return failWithReason(reason, qt_error_string(ELOOP));
        if (!mayFollow(st, m_folders.last().fd))
            return failWithReason(reason, foreignLinkText(QFile::decodeName(path)));
        QByteArray target;
        int code = 0;
        if (!readLink(link, target, code))
            return failWithReason(reason, qt_error_string(code));
        if (target.startsWith('/') && !startAtRoot())
            return failWithReason(reason, qt_error_string(errno));
        m_pending = partsOf(target) + m_pending;
        return true;
    }

    // The file itself, held as it is (or no file where there is none by that name); whether it may be
    // written is the writer's to judge.
    bool arrive(HeldFolder& held, const QByteArray& name, const QByteArray& path, int file, const struct stat& st,
                QString* reason)
    {
        Descriptor owned(file);
        held.m_folder = duplicate(m_folders.last().fd);
        if (held.m_folder < 0)
            return failWithReason(reason, qt_error_string(errno));
        held.m_file = owned.release();
        held.m_status = st;
        held.m_name = name;
        held.m_path = path;
        return true;
    }

    void release()
    {
        for (const Folder& folder : m_folders)
            ::close(folder.fd);
        m_folders.clear();
    }

    QList<Folder> m_folders;
    QList<QByteArray> m_pending;
    int m_hops = 0;
};

HeldFolder::~HeldFolder()
{
    close();
}

void HeldFolder::close()
{
    if (m_file >= 0)
        ::close(m_file);
    if (m_folder >= 0)
        ::close(m_folder);
    m_file = m_folder = -1;
    m_name.clear();
    m_path.clear();
    m_status = {};
}

QString HeldFolder::foreignLinkText(const QString& link)
{
    //: %1 ist eine symbolische Verknüpfung, die einem anderen Benutzer gehört; sie wird zum Schreiben nicht verfolgt.
    return QCoreApplication::translate(
               "HeldFolder", "%1 is a symbolic link that belongs to another user; it is not followed for writing.")
        .arg(link);
}

bool HeldFolder::open(const QByteArray& path, QString* reason)
{
    close();
    Walk walk(path);
    if (!walk.startAtRoot())
        return failWithReason(reason, qt_error_string(errno));
    while (!walk.done()) {
        if (!walk.step(*this, reason)) {
            close();
            return false;
        }
        if (m_folder >= 0)
            return true;
    }
    // The path named a folder ("/", or one ending in "..").
    return failWithReason(reason, qt_error_string(EISDIR));
}

QByteArray HeldFolder::folderPath() const
{
    return m_path.left(m_path.lastIndexOf('/'));
}

int HeldFolder::reopenFile(int flags) const
{
    if (m_file < 0) {
        errno = ENOENT;
        return -1;
    }
    flags = (flags & ~(O_CREAT | O_EXCL)) | O_CLOEXEC;
    // The descriptor's entry in /proc leads to the very file it holds, whatever its name leads to now.
    const int fd = ::open(descriptorPath(m_file).constData(), flags);
    if (fd >= 0 || errno != ENOENT || descriptorPathsWork())
        return fd;
    // Without /proc, by its name in the held folder, and only where that still is the file reached: a
    // link is not followed, and a FIFO or device put there is not waited for (the caller's flags say
    // O_NONBLOCK and O_NOCTTY where that matters).
    Descriptor named(::openat(m_folder, m_name.constData(), flags | O_NOFOLLOW));
    if (named.get() < 0 && (errno == ELOOP || errno == ENOENT))
        errno = ESTALE;
    struct stat st = {};
    if (named.get() < 0 || ::fstat(named.get(), &st) != 0)
        return -1;
    if (!sameFile(st, m_status)) {
        errno = ESTALE;
        return -1;
    }
    return named.release();
}

bool HeldFolder::folderAllows(int mode) const
{
    return m_folder >= 0 && accessOf(m_folder, m_folder, ".", mode) == 0;
}

bool HeldFolder::fileAllows(int mode) const
{
    return m_file >= 0 && accessOf(m_file, m_folder, m_name, mode) == 0;
}

bool HeldFolder::holds(const QByteArray& name, int fd) const
{
    struct stat named = {}, open = {};
    if (::fstatat(m_folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            errno = ESTALE;
        return false;
    }
    if (::fstat(fd, &open) != 0)
        return false;
    if (!sameFile(named, open)) {
        errno = ESTALE;
        return false;
    }
    return true;
}

QString HeldFolder::foreignLinkInPlace() const
{
    struct stat st = {};
    if (::fstatat(m_folder, m_name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)
        || mayFollow(st, m_folder))
        return {};
    return foreignLinkText(QFile::decodeName(m_path));
}
