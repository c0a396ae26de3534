#include "heldfolder.h"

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

bool fail(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

QList<QByteArray> partsOf(const QByteArray& path)
{
    QList<QByteArray> parts = path.split('/');
    parts.removeIf([](const QByteArray& part) { return part.isEmpty() || part == "."; });
    return parts;
}

QByteArray procPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// A folder reached so far, with the path that names it for messages.
struct Step
{
    int fd;
    QByteArray path;
};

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

int accessOf(int fd, int mode)
{
    const int result = ::faccessat(fd, "", mode, AT_EMPTY_PATH);
    if (result == 0 || (errno != EINVAL && errno != ENOSYS))
        return result;
    // Systems before faccessat2 take no empty name; the descriptor's entry in /proc is the same file.
    return ::access(procPath(fd).constData(), mode);
}

} // namespace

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
    QList<Step> folders;
    const auto release = [&folders] {
        for (const Step& step : folders)
            ::close(step.fd);
        folders.clear();
    };
    const auto startAtRoot = [&]() -> bool {
        release();
        const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (root < 0)
            return false;
        folders.append({root, QByteArray()});
        return true;
    };
    const auto failWith = [&](const QString& text) {
        release();
        return fail(reason, text);
    };
    if (!startAtRoot())
        return fail(reason, qt_error_string(errno));

    QList<QByteArray> pending = partsOf(path);
    int hops = 0;
    while (!pending.isEmpty()) {
        const QByteArray part = pending.takeFirst();
        if (part == "..") {
            // The folder it was reached from, as the kernel takes ".." once the links are resolved.
            if (folders.size() > 1)
                ::close(folders.takeLast().fd);
            if (pending.isEmpty())
                return failWith(qt_error_string(EISDIR));
            continue;
        }
        const Step& here = folders.last();
        const QByteArray next = here.path + '/' + part;
        const int fd = ::openat(here.fd, part.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT && pending.isEmpty()) {
                m_folder = ::dup(here.fd);
                m_name = part;
                m_path = next;
                release();
                return m_folder >= 0 || fail(reason, qt_error_string(errno));
            }
            return failWith(qt_error_string(errno));
        }
        struct stat st = {};
        if (::fstat(fd, &st) != 0) {
            const int code = errno;
            ::close(fd);
            return failWith(qt_error_string(code));
        }
        if (S_ISLNK(st.st_mode)) {
            QByteArray target;
            int code = 0;
            const bool trusted = mayFollow(st, here.fd);
            const bool read = trusted && readLink(fd, target, code);
            ::close(fd);
            if (++hops > MAXLINKS)
                return failWith(qt_error_string(ELOOP));
            if (!trusted)
                return failWith(foreignLinkText(QFile::decodeName(next)));
            if (!read)
                return failWith(qt_error_string(code));
            if (target.startsWith('/') && !startAtRoot())
                return failWith(qt_error_string(errno));
            pending = partsOf(target) + pending;
            continue;
        }
        if (pending.isEmpty()) {
            // The file itself, held as it is; whether it may be written is the writer's to judge.
            m_folder = ::dup(here.fd);
            m_file = fd;
            m_status = st;
            m_name = part;
            m_path = next;
            release();
            return m_folder >= 0 || fail(reason, qt_error_string(errno));
        }
        if (!S_ISDIR(st.st_mode)) {
            ::close(fd);
            return failWith(qt_error_string(ENOTDIR));
        }
        folders.append({fd, next});
    }
    // The path named a folder ("/", or one ending in "..").
    return failWith(qt_error_string(EISDIR));
}

int HeldFolder::reopenFile(int flags) const
{
    if (m_file < 0) {
        errno = ENOENT;
        return -1;
    }
    // The descriptor's entry in /proc leads to the very file it holds, whatever its name leads to now.
    return ::open(procPath(m_file).constData(), (flags & ~(O_CREAT | O_EXCL)) | O_CLOEXEC);
}

int HeldFolder::reopenFolder() const
{
    return ::openat(m_folder, ".", O_RDONLY | O_NONBLOCK | O_DIRECTORY | O_CLOEXEC);
}

bool HeldFolder::folderAllows(int mode) const
{
    return m_folder >= 0 && accessOf(m_folder, mode) == 0;
}

bool HeldFolder::fileAllows(int mode) const
{
    return m_file >= 0 && accessOf(m_file, mode) == 0;
}
