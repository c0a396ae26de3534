#include "filerestart.h"

#include "filecalls.h"

FileRestart::Kind FileRestart::find(int fd, const QByteArray& path, qint64 readTo, struct stat* status) const
{
    *status = {};
    status->st_size = -1;
    struct stat open = {};
    if (fd < 0 || m_calls->fstat(fd, &open) != 0)
        return Kind::None;
    struct stat named = {};
    const bool nameShowsAFile = m_calls->stat(path, &named) == 0;
    if (nameShowsAFile && (named.st_dev != open.st_dev || named.st_ino != open.st_ino))
        return Kind::Replaced;
    *status = open;
    // A FUSE file system that answers fstat by the file's name (bindfs) shows, once the name has
    // been given to a new file behind its back, that file's inode and size for the open one, whose
    // reads still give the old bytes: only a new open by name reaches the new file.
    if (open.st_size < readTo)
        return nameShowsAFile ? Kind::Replaced : Kind::Rewritten;
    if (startChanged(fd))
        return Kind::Rewritten;
    return Kind::None;
}

bool FileRestart::startChanged(int fd) const
{
    if (m_first.isEmpty())
        return false;
    char bytes[FINGERPRINT];
    const qint64 got = m_calls->pread(fd, bytes, m_first.size(), 0);
    // A read that fails says nothing about the contents; a short one, that the file was cut.
    return got >= 0 && QByteArrayView(bytes, got) != QByteArrayView(m_first);
}

void FileRestart::learn(qint64 offset, const QByteArray& bytes)
{
    const qint64 known = m_first.size();
    if (offset > known || offset + bytes.size() <= known || known >= FINGERPRINT)
        return;
    m_first.append(bytes.mid(known - offset, FINGERPRINT - known));
}
