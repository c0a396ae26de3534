#pragma once

#include <QByteArray>

#include <sys/stat.h>

// The file-system calls a value reader makes while it follows a file that another program writes.
// They go through this one door so that their number and size can be counted; the default makes
// them, repeating a call that a signal interrupted.
class FileCalls
{
public:
    virtual ~FileCalls() = default;

    virtual int stat(const QByteArray& path, struct stat* status) const;
    virtual int fstat(int fd, struct stat* status) const;
    // Up to size bytes from offset on; the count read (0 at the end), or -1 with errno set.
    virtual qint64 pread(int fd, char* data, qint64 size, qint64 offset) const;

    static const FileCalls& system();
};
