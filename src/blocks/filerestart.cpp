#include "filerestart.h"

#include "filecalls.h"

#include <cerrno>

FileRestart::Kind FileRestart::find(int fd, const QByteArray& path, qint64 readTo, struct stat* status)
{
    *status = {};
    status->st_size = -1;
    struct stat open = {};
    if (fd < 0)
        return Kind::None;
    if (m_calls->fstat(fd, &open) != 0) {
        // A file system that answers fstat by the name (bindfs) shows no file while the name is
        // gone; any other failure (a stick pulled: ENOTCONN) leaves a descriptor that no longer
        // leads to the file.
        if (errno == ENOENT)
            return Kind::None;
        m_error = errno;
        return Kind::Unreadable;
    }
    struct stat named = {};
    const bool nameShowsAFile = m_calls->stat(path, &named) == 0;
    // To the kernel, a file open on a FUSE file system that answers fstat by the name (bindfs) and
    // its name are one inode, whose status the look at the name may just have fetched anew: the
    // open file shows it too. Only a file that still shows its own inode is another than the name's.
    bool byName = false;
    if (nameShowsAFile && Identity::of(named) != Identity::of(open)) {
        struct stat again = {};
        if (m_calls->fstat(fd, &again) != 0 || Identity::of(again) != Identity::of(named))
            return Kind::Replaced;
        open = again;
        byName = true;
    }
    *status = open;
    // An open file keeps its inode: one that shows another since the last look was answered for by
    // its name. Against the last look, not the first: after a new open the kernel may show the
    // status it kept of the file before, whose inode may even be given to a later file.
    byName = byName || (m_identified && Identity::of(open) != m_last);
    m_identified = true;
    m_last = Identity::of(open);
    // Cut in place, or a new file's status shown for the open one: only a new open by name reaches
    // what the name shows.
    if (open.st_size < readTo) {
        if (!nameShowsAFile)
            return Kind::Rewritten;
        return byName ? Kind::ReplacedBehindName : Kind::Replaced;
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
