#pragma once

// A disk that is full past a size, for root as for anyone and on any machine: while it lives, the
// process may write no file beyond the bytes given. A write that would pass them writes what fits
// and then fails with EFBIG; the shared test main ignores SIGXFSZ, as the application does, so the
// failure reaches the writer instead of ending the process.
#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_old); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
};
