#include "keepbeside.h"

#include "core/atomicfile.h"
#include "core/descriptor.h"
#include "core/regularfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSuffix = QStringLiteral(".unreadable-");

bool sameBytes(const QString& one, const QString& other)
{
    QFile a(one), b(other);
    if (a.size() != b.size() || !RegularFile::open(a, QIODevice::ReadOnly) || !RegularFile::open(b, QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunk = 1024 * 1024;
    while (!a.atEnd()) {
        const QByteArray bytes = a.read(chunk);
        if (bytes.isEmpty() || bytes != b.read(chunk))
            return false;
    }
    return b.atEnd();
}

// An earlier copy of real beside it with the same bytes; empty when there is none.
QString earlierCopy(const QString& real)
{
    const QFileInfo info(real);
    const QDir folder = info.dir();
    const QStringList copies =
        folder.entryList({info.fileName() + kSuffix + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : copies) {
        const QString copy = folder.filePath(name);
        if (sameBytes(real, copy))
            return copy;
    }
    return {};
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Copies the bytes of the open source to the new file target, created with mode; EEXIST when a
// file of that name is there, which is never touched. A copy that fails half-way is removed.
int copyTo(int source, const QByteArray& target, mode_t mode)
{
    Descriptor out(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    if (out.get() < 0)
        return errno;
    int error = 0;
    QByteArray chunk(1024 * 1024, Qt::Uninitialized);
    if (::lseek(source, 0, SEEK_SET) < 0)
        error = errno;
    while (!error) {
        const ssize_t n = ::read(source, chunk.data(), std::size_t(chunk.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        if (!writeAll(out.get(), QByteArray::fromRawData(chunk.constData(), n)))
            error = errno;
    }
    if (!error && ::fsync(out.get()) != 0)
        error = errno;
    if (!out.close() && !error)
        error = errno;
    if (error)
        ::unlink(target.constData());
    return error;
}

// The folder's entry of the copy reaches the disk too; a folder this user may write but not read
// (a hand-in folder) cannot be opened for that, and its entry stays with the system.
void syncFolder(const QString& path)
{
    const Descriptor folder(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

} // namespace

bool keepBeside(const QString& fileName, QString* keptAs, QString* reason)
{
    keptAs->clear();
    const QString real = QFileInfo(fileName).canonicalFilePath();
    if (real.isEmpty())
        return true;
    if (const QString copy = earlierCopy(real); !copy.isEmpty()) {
        *keptAs = copy;
        return true;
    }
    const Descriptor source(::open(QFile::encodeName(real).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st{};
    if (source.get() < 0 || ::fstat(source.get(), &st) != 0) {
        *reason = systemError(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *reason = RegularFile::notRegularText();
        return false;
    }
    const QString stem = real + kSuffix + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n <= 1000; ++n) {
        const QString target = n == 1 ? stem : stem + QLatin1Char('-') + QString::number(n);
        const int error = copyTo(source.get(), QFile::encodeName(target), st.st_mode & 0777);
        if (error == EEXIST)
            continue;
        if (error) {
            *reason = systemError(error);
            return false;
        }
        syncFolder(QFileInfo(real).absolutePath());
        *keptAs = target;
        return true;
    }
    *reason = QStringLiteral("no free name beside it");
    return false;
}
