#include "regularfile.h"

#include "atomicfile.h"
#include "descriptor.h"
#include "failreason.h"
#include "heldfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

int openFlags(QIODevice::OpenMode mode)
{
    const bool reading = mode.testFlag(QIODevice::ReadOnly), writing = mode.testFlag(QIODevice::WriteOnly);
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    flags |= reading && writing ? O_RDWR : writing ? O_WRONLY : O_RDONLY;
    if (writing && !mode.testFlag(QIODevice::ExistingOnly))
        flags |= O_CREAT;
    if (writing && mode.testFlag(QIODevice::NewOnly))
        flags |= O_EXCL;
    if (mode.testFlag(QIODevice::Append))
        flags |= O_APPEND;
    return flags;
}

bool empties(QIODevice::OpenMode mode)
{
    if (mode.testFlag(QIODevice::Truncate))
        return true;
    return mode.testFlag(QIODevice::WriteOnly) && !mode.testFlag(QIODevice::ReadOnly)
        && !mode.testFlag(QIODevice::Append) && !mode.testFlag(QIODevice::NewOnly);
}

} // namespace

QString notRegularText()
{
    //: Keine gewöhnliche Datei (ein Ordner, eine Pipe oder ein Gerät)
    return QCoreApplication::translate("RegularFile", "Not a regular file (a folder, pipe or device)");
}

// Opens the name in the folder the walk holds: a folder on the way swapped for a link since cannot
// turn the open elsewhere, and a link put in the file's place is refused.
int openForWriting(const QString& fileName, int flags, QString* reason)
{
    // A link put in the file's place since the walk is walked again, to be followed or refused by the
    // rule for links, with the reason; one put there again after that walk is judged where it stands.
    for (int walk = 0;; ++walk) {
        HeldFolder target;
        if (!target.open(QFile::encodeName(QFileInfo(fileName).absoluteFilePath()), reason))
            return -1;
        // Checked without opening it: a FIFO would hold the open until someone reads it.
        if (target.fileExists() && !S_ISREG(target.fileStatus().st_mode)) {
            failWithReason(reason, notRegularText());
            return -1;
        }
        int fd = -1, code = 0;
        do {
            fd = ::openat(target.folder(), target.name().constData(), flags | O_NOFOLLOW, 0666);
            code = fd < 0 ? errno : 0;
        } while (fd < 0 && code == EINTR);
        if (fd >= 0 || code != ELOOP) {
            errno = code;
            return fd;
        }
        if (walk == 0)
            continue;
        const QString foreign = target.foreignLinkInPlace();
        failWithReason(reason, foreign.isEmpty() ? replacedWhileSavingText() : foreign);
        return -1;
    }
}

// Looked at before it is opened: an open of a FIFO, even one that does not wait, lets a writer
// waiting on it go on to a write that fails once this side closes it again. The look holds the file
// it found (O_PATH opens nothing), and the open goes through that hold, so nothing put under the
// name meanwhile is opened. Only without /proc is the name opened again after the look.
int openForReading(const QString& fileName, int flags, QString* reason)
{
    const QByteArray path = QFile::encodeName(fileName);
    int fd = -1;
    do {
        fd = ::open(path.constData(), O_PATH | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    const Descriptor looked(fd);
    struct stat st = {};
    if (looked.get() < 0 || ::fstat(looked.get(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        failWithReason(reason, notRegularText());
        return -1;
    }
    do {
        fd = ::open(descriptorPath(looked.get()).constData(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == ENOENT && !descriptorPathsWork()) {
        do {
            fd = ::open(path.constData(), flags);
        } while (fd < 0 && errno == EINTR);
    }
    return fd;
}

bool open(QFile& file, QIODevice::OpenMode mode, QString* reason)
{
    if (file.isOpen())
        file.close();
    const int openingFlags = openFlags(mode);
    int fd = -1;
    if (mode.testFlag(QIODevice::WriteOnly)) {
        QString refused;
        fd = openForWriting(file.fileName(), openingFlags, &refused);
        if (fd < 0 && !refused.isEmpty())
            return failWithReason(reason, refused);
    } else {
        QString refused;
        fd = openForReading(file.fileName(), openingFlags, &refused);
        if (fd < 0 && !refused.isEmpty())
            return failWithReason(reason, refused);
    }
    if (fd < 0) {
        // A FIFO without a reader refuses a non-blocking writer with ENXIO.
        return failWithReason(reason, errno == ENXIO ? notRegularText() : qt_error_string(errno));
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failWithReason(reason, notRegularText());
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || (empties(mode) && ::ftruncate(fd, 0) != 0)) {
        const int code = errno;
        ::close(fd);
        return failWithReason(reason, qt_error_string(code));
    }
    if (!file.open(fd, mode & ~QIODevice::OpenMode(QIODevice::Truncate | QIODevice::NewOnly | QIODevice::ExistingOnly),
                   QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failWithReason(reason, file.errorString());
    }
    return true;
}

bool mayWrite(const QString& fileName, QString* reason)
{
    HeldFolder target;
    if (!target.open(QFile::encodeName(QFileInfo(fileName).absoluteFilePath()), reason))
        return false;
    if (target.fileExists()) {
        // Checked without opening it: a FIFO would hold the open until someone reads it.
        if (!S_ISREG(target.fileStatus().st_mode))
            return failWithReason(reason, notRegularText());
        const Descriptor fd(target.reopenFile(O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY));
        return fd.get() >= 0
            || failWithReason(reason, errno == ESTALE ? replacedWhileSavingText() : qt_error_string(errno));
    }
    const Descriptor fd(::openat(target.folder(), target.name().constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (fd.get() < 0)
        return failWithReason(reason, qt_error_string(errno));
    if (target.holds(target.name(), fd.get()))
        ::unlinkat(target.folder(), target.name().constData(), 0);
    return true;
}

QImage readImage(const QString& fileName)
{
    QFile file(fileName);
    if (!open(file, QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&file);
    return reader.read();
}

} // namespace RegularFile
