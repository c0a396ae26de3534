#pragma once

#include "blocks/filecalls.h"

// The value reader's file-system calls, counted, with the reads and the bytes they gave, for the
// tests and the benchmark that hold the reader to its cost.
class CountedFileCalls : public FileCalls
{
public:
    int stat(const QByteArray& path, struct stat* status) const override
    {
        ++calls;
        return FileCalls::stat(path, status);
    }
    int fstat(int fd, struct stat* status) const override
    {
        ++calls;
        return FileCalls::fstat(fd, status);
    }
    qint64 pread(int fd, char* data, qint64 size, qint64 offset) const override
    {
        ++calls;
        ++reads;
        const qint64 got = FileCalls::pread(fd, data, size, offset);
        bytes += qMax(got, qint64(0));
        return got;
    }
    mutable qint64 calls = 0;
    mutable qint64 reads = 0;
    mutable qint64 bytes = 0;
};
