#pragma once

#include <QByteArray>

#include <utility>

#include <fcntl.h>
#include <unistd.h>

// A file descriptor that is closed when it goes out of scope, so that no early return of a file
// operation leaks one.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    void swap(Descriptor& other) { std::swap(m_fd, other.m_fd); }
    // Hands the descriptor over; this one holds none any more.
    int release() { return std::exchange(m_fd, -1); }

    // Closes it now; false with errno set where the close reports a failed write.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// A second descriptor of the same open file. Unlike dup(), it is closed on exec too: a program started
// from this process must not inherit a folder or file a save holds.
inline int duplicate(int fd)
{
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

// The name by which the system reaches the file open as fd, whatever bears its name now. It exists
// only where /proc is mounted (not in every chroot or sandbox).
inline QByteArray descriptorPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// Whether descriptorPath() leads anywhere here.
inline bool descriptorPathsWork()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}
