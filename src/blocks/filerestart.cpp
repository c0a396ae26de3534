#include "filerestart.h"

#include "filecalls.h"

#include <cerrno>

FileRestart::Kind FileRestart::find(int fd, const QByteArray& path, qint64 readTo, struct stat* status)
{
    *status = {};
    status->st_size = -1;
    struct stat open = {};
    if (fd < 0 || m_calls->fstat(fd, &open) != 0)
        return Kind::None;
    *status = open;
    // An open file keeps its inode: one that shows another since the last look was answered for by
    // its name. Against the last look, not the first: after a new open the kernel may show the
    // status it kept of the file before, whose inode may even be given to a later file.
    const bool inodeMoved = m_identified && (open.st_dev != m_device || open.st_ino != m_inode);
    m_identified = true;
    m_device = open.st_dev;
    m_inode = open.st_ino;
    struct stat named = {};
    const bool nameShowsAFile = m_calls->stat(path, &named) == 0;
    if (nameShowsAFile && (named.st_dev != open.st_dev || named.st_ino != open.st_ino))
        return Kind::Replaced;
    // Cut in place, or a new file's status shown for the open one: only a new open by name reaches
    // what the name shows.
    if (open.st_size < readTo) {
        if (!nameShowsAFile)
            return Kind::Rewritten;
        return inodeMoved ? Kind::ReplacedBehindName : Kind::Replaced;
    }
    switch (startChanged(fd)) {
    case Start::Same:
        return Kind::None;
    case Start::Changed:
        return Kind::Rewritten;
    case Start::Unreadable:
        return Kind::Unreadable;
    }
    return Kind::None;
}

FileRestart::Start FileRestart::startChanged(int fd)
{
    if (m_first.isEmpty())
        return Start::Same;
    char bytes[FINGERPRINT];
    const qint64 got = m_calls->pread(fd, bytes, m_first.size(), 0);
    if (got < 0) {
        m_error = errno;
        return Start::Unreadable;
    }
    // A short read tells that the file was cut.
    return QByteArrayView(bytes, got) == QByteArrayView(m_first) ? Start::Same : Start::Changed;
}

void FileRestart::learn(qint64 offset, const QByteArray& bytes)
{
    const qint64 known = m_first.size();
    if (offset > known || offset + bytes.size() <= known || known >= FINGERPRINT)
        return;
    m_first.append(bytes.mid(known - offset, FINGERPRINT - known));
}
