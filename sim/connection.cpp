/*
 * Moves bytes over a socket without blocking. queue() only appends; flush() sends from _sent
 * onwards until the socket takes no more, and pollEvents() asks for POLLOUT while bytes remain,
 * which tells the loop when to flush again.
 */
#include "connection.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace tessim {

void Connection::queue(const std::vector<std::uint8_t>& bytes)
{
    queue(bytes.data(), bytes.size());
}

void Connection::queue(const std::uint8_t* data, std::size_t size)
{
    // Sent bytes are dropped only when the whole queue has gone; otherwise _sent must keep
    // pointing into the old data.
    if (_sent == _out.size()) {
        _out.clear();
        _sent = 0;
    }
    _out.insert(_out.end(), data, data + size);
}

bool Connection::flush()
{
    while (_sent < _out.size()) {
        // MSG_NOSIGNAL makes a vanished peer an error return instead of a SIGPIPE.
        ssize_t n = ::send(_socket.get(), _out.data() + _sent, _out.size() - _sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (n <= 0)
            return false;
        _sent += static_cast<std::size_t>(n);
    }
    _out.clear();
    _sent = 0;
    return true;
}

long Connection::receive(std::vector<std::uint8_t>& buffer)
{
    // The buffer's size, not its capacity, limits the read; an empty buffer would give 0, which
    // reads as the end of the stream.
    ssize_t n = ::recv(_socket.get(), buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? -2 : -1;
    return static_cast<long>(n);
}

short Connection::pollEvents() const
{
    return static_cast<short>(POLLIN | (queued() > 0 ? POLLOUT : 0));
}

void Connection::abort()
{
    // Lingering for zero seconds makes the close discard unsent data and send a reset.
    linger hard{1, 0};
    ::setsockopt(_socket.get(), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    _socket.reset();
}

void Connection::shutdownOutput()
{
    flush();
    ::shutdown(_socket.get(), SHUT_WR);
}

} // namespace tessim
