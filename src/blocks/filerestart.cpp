#include "filerestart.h"

#include <QFile>

#include <array>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace FileRestart {

namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the file still holds recent where it was read. A writer that starts again and outgrows
// what was read between two looks is found this way: its size alone would not show it.
bool stillHolds(int fd, qint64 end, const QByteArray& recent)
{
    std::array<char, 256> bytes;
    const qsizetype size = qMin(recent.size(), qsizetype(bytes.size()));
    if (size == 0)
        return true;
    ssize_t got = -1;
    do {
        got = ::pread(fd, bytes.data(), size_t(size), off_t(end - size));
    } while (got < 0 && errno == EINTR);
    return got == size && QByteArrayView(bytes.data(), size) == QByteArrayView(recent).last(size);
}

} // namespace

Kind find(const QFile& file, const QString& path, const QByteArray& recent)
{
    const int fd = file.handle();
    struct stat open = {};
    if (fd < 0 || ::fstat(fd, &open) != 0)
        return Kind::None;
    struct stat named = {};
    if (::stat(QFile::encodeName(path).constData(), &named) == 0 && !sameFile(open, named))
        return Kind::Replaced;
    // What was read, read-ahead included, reaches to the descriptor's offset.
    const off_t readTo = ::lseek(fd, 0, SEEK_CUR);
    if (readTo > open.st_size || !stillHolds(fd, file.pos(), recent))
        return Kind::Rewritten;
    return Kind::None;
}

} // namespace FileRestart
