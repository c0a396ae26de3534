/*
 * Wraps descriptors, wake-up events and TCP calls for the link and the image stream. An outgoing
 * connection goes from resolveHost to connectWithin, which hands over the socket only once it is
 * connected; incoming ones start at openListener. Connecting and sending poll a WakeEvent beside
 * the socket, so another thread can end the wait. Neither drains the event, so a signal stays
 * pending until drain is called.
 */
#include "netsocket.h"

#include "errorcodes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace tesvaron {

SocketFd& SocketFd::operator=(SocketFd&& other) noexcept
{
    // release() empties the other object before the descriptor is stored here, so just one owner
    // ever closes it.
    if (this != &other)
        reset(other.release());
    return *this;
}

int SocketFd::release()
{
    return std::exchange(_fd, -1);
}

// Closes the held descriptor before taking the new one, so the argument must not be the descriptor
// already held.
void SocketFd::reset(int fd)
{
    if (_fd >= 0)
        ::close(_fd);
    _fd = fd;
}

WakeEvent::WakeEvent() : _fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

void WakeEvent::signal()
{
    // An eventfd takes 8-byte writes and adds them to its counter, which keeps it readable until
    // it is read.
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(_fd.get(), &one, sizeof one);
}

// One read returns the counter and sets it to zero, so several signals collapse into one. Without
// a pending signal the non-blocking read returns at once.
void WakeEvent::drain()
{
    std::uint64_t count;
    [[maybe_unused]] ssize_t n = ::read(_fd.get(), &count, sizeof count);
}

// Compares addresses without ports, so two connections from one machine match. Different families
// never match.
bool SocketAddress::sameHost(const SocketAddress& other) const
{
    if (storage.ss_family != other.storage.ss_family)
        return false;
    if (storage.ss_family == AF_INET)
        return reinterpret_cast<const sockaddr_in&>(storage).sin_addr.s_addr
            == reinterpret_cast<const sockaddr_in&>(other.storage).sin_addr.s_addr;
    if (storage.ss_family == AF_INET6)
        return std::memcmp(&reinterpret_cast<const sockaddr_in6&>(storage).sin6_addr,
                           &reinterpret_cast<const sockaddr_in6&>(other.storage).sin6_addr, sizeof(in6_addr))
            == 0;
    return false;
}

bool resolveHost(const HostAddress& address, SocketAddress& resolved)
{
    addrinfo hints{};
    hints.ai_family = AF_INET; // the image stream listens on IPv4, so the robot is reached over IPv4 too
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    std::string port = std::to_string(address.port);
    if (::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &result) != 0 || !result)
        return false;
    // Takes the first result only; sockaddr_storage is large enough for an address of any family.
    std::memcpy(&resolved.storage, result->ai_addr, result->ai_addrlen);
    resolved.length = result->ai_addrlen;
    ::freeaddrinfo(result);
    return true;
}

namespace {

// Waits for the non-blocking connect to finish; returns the socket error, or -1 for time-out
// and -2 for a wake-up.
int awaitConnect(int fd, int timeoutMs, const WakeEvent& wake)
{
    pollfd fds[2] = {{fd, POLLOUT, 0}, {wake.fd(), POLLIN, 0}};
    int n;
    do
        n = ::poll(fds, 2, timeoutMs);
    while (n < 0 && errno == EINTR);
    // The negative results cannot clash with errno values, which are positive.
    if (n == 0)
        return -1;
    if (fds[1].revents & POLLIN)
        return -2;
    // Writability only says that the attempt has ended; SO_ERROR tells whether it succeeded, with
    // 0 for success.
    int error = 0;
    socklen_t length = sizeof error;
    if (n < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return errno ? errno : EIO;
    return error;
}

ConnectResult classify(int error)
{
    switch (error) {
    case 0:
        return ConnectResult::Connected;
    case -1:
        return ConnectResult::TimedOut;
    case -2:
        return ConnectResult::Stopped;
    case ECONNREFUSED:
        return ConnectResult::Refused;
    default:
        return ConnectResult::Failed;
    }
}

} // namespace

ConnectResult connectWithin(const SocketAddress& address, int timeoutMs, const WakeEvent& wake, SocketFd& socket)
{
    socket.reset(::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid())
        return ConnectResult::Failed;
    // Stays 0 when connect succeeds at once, which classify maps to Connected.
    int error = 0;
    if (::connect(socket.get(), address.get(), address.length) != 0)
        error = errno == EINPROGRESS ? awaitConnect(socket.get(), timeoutMs, wake) : errno;
    ConnectResult result = classify(error);
    if (result != ConnectResult::Connected) {
        // Closing here means the caller holds a valid socket only together with Connected.
        socket.reset();
        return result;
    }
    ::fcntl(socket.get(), F_SETFL, ::fcntl(socket.get(), F_GETFL) & ~O_NONBLOCK);
    // TCP_NODELAY sends small messages at once instead of holding them back until earlier data is
    // acknowledged.
    int one = 1;
    ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return result;
}

SocketFd openListener(std::uint16_t port, int* error)
{
    SocketFd s(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!s.valid()) {
        *error = ErrorImageSocket;
        return s;
    }
    int one = 1;
    // A fixed port can then be bound again while old connections on it linger in TIME_WAIT; a port
    // picked by the system needs no such help.
    if (port != 0)
        ::setsockopt(s.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    addr.sin_port = htons(port);
    if (::bind(s.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(s.get(), 2) != 0) {
        *error = ErrorImagePortBind;
        s.reset();
    }
    return s;
}

// Tells which port the system picked after openListener was given 0; returns 0 on failure.
std::uint16_t localPort(int fd)
{
    sockaddr_storage addr{};
    socklen_t length = sizeof addr;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
        return 0;
    if (addr.ss_family == AF_INET)
        return ntohs(reinterpret_cast<sockaddr_in&>(addr).sin_port);
    if (addr.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6&>(addr).sin6_port);
    return 0;
}

bool peerAddress(int fd, SocketAddress& address)
{
    address.length = sizeof address.storage;
    return ::getpeername(fd, reinterpret_cast<sockaddr*>(&address.storage), &address.length) == 0;
}

bool sendAll(int fd, const std::uint8_t* data, std::size_t size, int timeoutMs, const WakeEvent& abandon)
{
    while (size > 0) {
        // MSG_DONTWAIT keeps the call from blocking even on a blocking socket, so waiting happens
        // only in the poll below, where the time limit and abandon apply.
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd fds[2] = {{fd, POLLOUT, 0}, {abandon.fd(), POLLIN, 0}};
            int ready = ::poll(fds, 2, timeoutMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0 || (fds[1].revents & POLLIN))
                return false;
            continue;
        }
        if (n <= 0)
            return false;
        // send may take only part: if 100 of 181 bytes go out, the next round sends the other 81.
        // After a failure the peer may therefore hold an incomplete message.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace tesvaron
