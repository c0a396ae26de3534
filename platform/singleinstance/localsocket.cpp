/*
 * Wraps the system calls for local sockets so that failure shows in the result, as an invalid
 * Descriptor or false, which callers check before going on.
 */
#include "localsocket.h"

#include <QFile>

#include <cstring>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace LocalSocket {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    if (this != &other)
        reset(other.release());
    return *this;
}

int Descriptor::release()
{
    return std::exchange(m_fd, -1);
}

// Closes the old descriptor first, so fd must not be the one already held.
void Descriptor::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

Descriptor open()
{
    return Descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

bool address(const QString& path, sockaddr_un& result)
{
    const QByteArray native = QFile::encodeName(path);
    result = sockaddr_un{};
    result.sun_family = AF_UNIX;
    // One byte stays free for the terminating zero, which the clearing above supplies: with 108
    // bytes, 107 are usable.
    if (native.isEmpty() || size_t(native.size()) >= sizeof result.sun_path)
        return false;
    std::memcpy(result.sun_path, native.constData(), size_t(native.size()));
    return true;
}

bool peerIsThisUser(int fd)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && length == sizeof credentials
        && credentials.uid == ::geteuid();
}

} // namespace LocalSocket
