#include "keepbeside.h"

#include "core/atomicfile.h"
#include "core/descriptor.h"
#include "core/heldfolder.h"
#include "core/newfile.h"
#include "core/regularfile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kSuffix = QByteArrayLiteral(".unreadable-");

// Whether the two open files hold the same bytes.
bool sameBytes(int one, int other)
{
    struct stat a = {}, b = {};
    if (::fstat(one, &a) != 0 || ::fstat(other, &b) != 0 || a.st_size != b.st_size)
        return false;
    constexpr qsizetype chunk = 1024 * 1024;
    QByteArray left(chunk, Qt::Uninitialized), right(chunk, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(one, left.data(), size_t(chunk), at);
        if (n <= 0)
            return n == 0 && ::pread(other, right.data(), 1, at) == 0;
        if (::pread(other, right.data(), size_t(n), at) != n || std::memcmp(left.constData(), right.constData(), size_t(n)) != 0)
            return false;
        at += n;
    }
}

// An earlier copy beside the file held with the same bytes as source; empty when there is none.
QByteArray earlierCopy(const HeldFolder& target, int source)
{
    QByteArray found;
    forEachName(target.folder(), [&](const QByteArray& entry) {
        if (!entry.startsWith(target.name() + kSuffix))
            return true;
        const Descriptor copy(::openat(target.folder(), entry.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st = {};
        if (copy.get() >= 0 && ::fstat(copy.get(), &st) == 0 && S_ISREG(st.st_mode) && sameBytes(source, copy.get()))
            found = entry;
        return found.isEmpty();
    });
    return found;
}

} // namespace

bool keepBeside(const QString& fileName, QString* keptAs, QString* reason)
{
    keptAs->clear();
    // The walk a save makes: a link is followed only where it may be trusted, and everything after
    // acts on the folder and the file it reached.
    HeldFolder target;
    if (!target.open(QFile::encodeName(QFileInfo(fileName).absoluteFilePath()), reason))
        return !QFileInfo(fileName).exists() && !QFileInfo(fileName).isSymLink();
    if (!target.fileExists())
        return true;
    const struct stat& st = target.fileStatus();
    if (!S_ISREG(st.st_mode)) {
        *reason = RegularFile::notRegularText();
        return false;
    }
    const Descriptor source(target.reopenFile(O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (source.get() < 0) {
        *reason = errno == ESTALE ? replacedWhileSavingText() : qt_error_string(errno);
        return false;
    }
    const QByteArray folder = target.folderPath() + '/';
    if (const QByteArray copy = earlierCopy(target, source.get()); !copy.isEmpty()) {
        *keptAs = QFile::decodeName(folder + copy);
        return true;
    }
    const QByteArray stem =
        target.name() + kSuffix + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toLatin1();
    // Whole and on disk before it has its name, and with the file's permissions: a private file stays
    // private.
    NewFile copy(target.folder(), SaveNames::stemOf(target.name()));
    const bool made = copy.create(0600) && copyAll(source.get(), copy.fd()) && ::fsync(copy.fd()) == 0
        && ::fchmod(copy.fd(), st.st_mode & 0777) == 0 && copy.giveName([&stem](int n) {
               return n > 1000 ? QByteArray() : n == 1 ? stem : stem + '-' + QByteArray::number(n);
           });
    if (!made) {
        *reason = errno == EEXIST ? QStringLiteral("no free name beside it") : qt_error_string(errno);
        return false;
    }
    copy.keepName();
    syncFolder(target.folder());
    *keptAs = QFile::decodeName(folder + copy.name());
    return true;
}
