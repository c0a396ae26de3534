#include "foreignentries.h"

#include "localsocket.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ForeignEntries {
namespace {

// Its owner can still reach a directory it holds open and nest more in it while we remove it.
constexpr int kMaxDepth = 16;

bool removeEntry(int parentFd, const char* name, const struct stat& st, int depth);

// Calls visit(name, status) for every entry of the open directory but "." and "..", each entry
// seen as it is, not as what a link points to. False when the directory cannot be read or a visit
// fails.
template <typename Visit>
bool forEachEntry(int directoryFd, Visit visit)
{
    const int own = ::fcntl(directoryFd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0)
            ::close(own);
        return false;
    }
    // The copy shares its reading position with the original.
    ::rewinddir(dir);
    bool all = true;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat st = {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            all = all && errno == ENOENT;
            continue;
        }
        all = visit(entry->d_name, st) && all;
    }
    ::closedir(dir);
    return all;
}

bool removeDirectory(int parentFd, const char* name, int depth)
{
    if (depth >= kMaxDepth)
        return false;
    // O_NOFOLLOW: a link put in the directory's place since it was looked at is not followed.
    const LocalSocket::Descriptor directory(::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!directory.valid())
        return false;
    const bool emptied = forEachEntry(directory.get(), [&](const char* inner, const struct stat& st) {
        return removeEntry(directory.get(), inner, st, depth + 1);
    });
    return emptied && (::unlinkat(parentFd, name, AT_REMOVEDIR) == 0 || errno == ENOENT);
}

bool removeEntry(int parentFd, const char* name, const struct stat& st, int depth)
{
    if (S_ISDIR(st.st_mode))
        return removeDirectory(parentFd, name, depth);
    return ::unlinkat(parentFd, name, 0) == 0 || errno == ENOENT;
}

} // namespace

bool remove(int directoryFd)
{
    const uid_t self = ::geteuid();
    return forEachEntry(directoryFd, [&](const char* name, const struct stat& st) {
        return st.st_uid == self || removeEntry(directoryFd, name, st, 0);
    });
}

} // namespace ForeignEntries
