/*
 * Chooses the socket's place in two independent halves: a directory closed to other users, and a
 * file name built from application, user and display. The runtime directory is taken only as
 * found, while the fallback under the temporary directory is created or tightened first. Nothing
 * is cached, so each call checks the file system afresh.
 */
#include "instancename.h"

#include "foreignentries.h"
#include "localsocket.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace InstanceName {
namespace {

// sun_path holds 108 bytes with the terminating zero; stay clear of it.
constexpr qsizetype kMaxSocketPathBytes = 100;

// Replaces '-' as well, which keeps it free as the separator in socketName: "my-app" becomes
// "my_app" and display ":0" becomes "_0".
QString sanitized(const QString& part)
{
    QString result = part;
    for (QChar& c : result) {
        const bool safe =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_';
        if (!safe)
            c = u'_';
    }
    return result;
}

} // namespace

QString socketName(const QString& appId, const QString& userName, const QString& display)
{
    QString name = sanitized(appId) + u'-' + sanitized(userName);
    if (!display.isEmpty())
        name += u'-' + sanitized(display);
    return name;
}

QString currentUserName()
{
    const uid_t uid = ::geteuid();
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // An unknown uid also returns 0 but leaves found null. The name points into buffer, so it is
    // converted before that goes.
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

// lstat looks at a link itself, which then fails S_ISDIR. Mode 0750 fails too, since 0750 & 077 is
// 050.
bool isPrivateDirectory(const QString& path)
{
    struct stat st = {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool ensurePrivateDirectory(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // Checking, tightening and clearing through one descriptor keeps them on the same directory
    // even if the path is renamed meanwhile.
    const LocalSocket::Descriptor directory(
        ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st = {};
    if (directory.valid() && ::fstat(directory.get(), &st) == 0 && st.st_uid == ::geteuid()
        && (st.st_mode & 077) != 0) {
        // While it was open, anybody could put a socket at our name. Nobody else can add anything
        // once the rights are gone, so what others left is cleared then.
        if (::fchmod(directory.get(), st.st_mode & 0700) != 0 || !ForeignEntries::remove(directory.get()))
            return false;
    }
    // A failed open or a foreign owner skips the block above and is refused here.
    return isPrivateDirectory(path);
}

QString privateSocketDirectory()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && isPrivateDirectory(runtime))
        return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/singleinstance-") + QString::number(::geteuid());
    return ensurePrivateDirectory(own) ? own : QString();
}

QString socketPath(const QString& directory, const QString& name)
{
    const QString path = directory + u'/' + name;
    if (QFile::encodeName(path).size() <= kMaxSocketPathBytes)
        return path;
    // Only the name is hashed, so every start with the same name still arrives at the same path.
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex();
    return directory + QStringLiteral("/si-") + QString::fromLatin1(hash.left(24));
}

} // namespace InstanceName
