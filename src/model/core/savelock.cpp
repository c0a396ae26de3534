#include "savelock.h"

#include <cerrno>
#include <limits>

#include <fcntl.h>

namespace SaveLock {

namespace {

// Beyond every file's end, where no reader locks what it reads. Not the very last byte an offset can
// name: a lock that ends there reads back as one to the end of the file (l_len 0), as a reader's would.
constexpr off_t BYTE = std::numeric_limits<off_t>::max() - 1;

struct flock claim(short type)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = BYTE;
    range.l_len = 1;
    return range;
}

// Whose lock stood in the way: a save's covers exactly its byte, anything wider is another program's.
// Where the holder let go meanwhile, it counts as a save's, which the caller may try again.
Outcome holder(int fd, short type)
{
    struct flock seen = claim(type);
    if (::fcntl(fd, F_OFD_GETLK, &seen) != 0 || seen.l_type == F_UNLCK)
        return Outcome::HeldBySave;
    return seen.l_start == BYTE && seen.l_len == 1 ? Outcome::HeldBySave : Outcome::HeldByOther;
}

} // namespace

Outcome take(int fd)
{
    const int access = ::fcntl(fd, F_GETFL);
    if (access < 0)
        return Outcome::Failed;
    const short type = (access & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
    struct flock range = claim(type);
    int result;
    while ((result = ::fcntl(fd, F_OFD_SETLK, &range)) != 0 && errno == EINTR) {}
    if (result == 0)
        return Outcome::Taken;
    if (errno == EAGAIN || errno == EACCES)
        return holder(fd, type);
    // Only these say that no such lock is kept here. ENOLCK and the rest say that one is, but could
    // not be had: going on without it would let two saves write the file at once.
    return errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS ? Outcome::NotKept : Outcome::Failed;
}

} // namespace SaveLock
