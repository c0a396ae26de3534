#pragma once

#include <utility>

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
