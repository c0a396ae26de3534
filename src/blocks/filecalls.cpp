/*
 * Makes three system calls, repeating one that a signal interrupted; other failures reach the
 * caller with errno still set.
 */
#include "filecalls.h"

#include <cerrno>

#include <unistd.h>

int FileCalls::stat(const QByteArray& path, struct stat* status) const
{
    int result = -1;
    do {
        result = ::stat(path.constData(), status);
    } while (result != 0 && errno == EINTR);
    return result;
}

int FileCalls::fstat(int fd, struct stat* status) const
{
    int result = -1;
    do {
        result = ::fstat(fd, status);
    } while (result != 0 && errno == EINTR);
    return result;
}

qint64 FileCalls::pread(int fd, char* data, qint64 size, qint64 offset) const
{
    ssize_t got = -1;
    do {
        // Fewer bytes than asked for are returned as they are, without reading on for the rest.
        got = ::pread(fd, data, size_t(size), off_t(offset));
    } while (got < 0 && errno == EINTR);
    return got;
}

const FileCalls& FileCalls::system()
{
    static const FileCalls calls;
    return calls;
}
