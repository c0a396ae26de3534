#pragma once

#include <QString>

#include <sys/un.h>

// The small pieces every user of a local stream socket needs: a descriptor that closes itself,
// a socket that never blocks and is not inherited by child processes, and the address of a path.
namespace LocalSocket {

// Owns one file descriptor; -1 when it owns none.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : m_fd(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release();
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

// A new non-blocking, close-on-exec stream socket; invalid when the system has none to give.
Descriptor open();

// The address of the socket file at path; false when the path does not fit an address.
bool address(const QString& path, sockaddr_un& result);

// True when the process at the other end of the connected socket fd runs as this process's user.
// The kernel records who connected, or who listened, so a socket file that another user put in our
// place cannot pass. False as well when the system does not say.
bool peerIsThisUser(int fd);

} // namespace LocalSocket
