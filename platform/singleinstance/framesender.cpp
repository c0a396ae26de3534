#include "framesender.h"

#include "localsocket.h"
#include "messageframe.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <thread>

#include <poll.h>
#include <sys/socket.h>

namespace FrameSender {
namespace {

// How long a start waits before it knocks again at an instance whose backlog is full.
constexpr qint64 kRetryConnectMs = 10;

int remainingMs(const QDeadlineTimer& deadline)
{
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max()));
}

// True when fd is ready for events (or has an error the next call will report) before the deadline.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int n = ::poll(&entry, 1, remainingMs(deadline));
        if (n >= 0)
            return n > 0;
        if (errno != EINTR)
            return false;
    }
}

bool connectWithin(int fd, const sockaddr_un& address, const QDeadlineTimer& deadline)
{
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return true;
        switch (errno) {
        case EINTR:
            continue;
        case EISCONN:
            return true;
        case EAGAIN:
            // The instance is busy and its backlog full; a local socket offers nothing to wait on.
            if (deadline.hasExpired())
                return false;
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::min<qint64>(kRetryConnectMs, remainingMs(deadline))));
            continue;
        case EINPROGRESS:
        case EALREADY: {
            if (!waitFor(fd, POLLOUT, deadline))
                return false;
            int error = 0;
            socklen_t length = sizeof error;
            return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        default: // refused or absent: nobody listens
            return false;
        }
    }
}

bool writeAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + written, size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (n > 0)
            written += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (!(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) || !waitFor(fd, POLLOUT, deadline))
            return false;
    }
    return true;
}

bool readAcknowledge(int fd, const QDeadlineTimer& deadline)
{
    for (;;) {
        char answer = 0;
        const ssize_t n = ::recv(fd, &answer, 1, 0);
        if (n == 1)
            return answer == MessageFrame::kAcknowledge;
        if (n < 0 && errno == EINTR)
            continue;
        if (!(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) || !waitFor(fd, POLLIN, deadline))
            return false;
    }
}

} // namespace

Result send(const QString& path, const QByteArray& frame, int timeoutMs)
{
    const QDeadlineTimer deadline(std::max(timeoutMs, 0));
    sockaddr_un address{};
    if (!LocalSocket::address(path, address))
        return Result::NotDelivered;
    const LocalSocket::Descriptor socket = LocalSocket::open();
    if (!socket.valid() || !connectWithin(socket.get(), address, deadline))
        return Result::NotDelivered;
    // File names go to nobody but ourselves, whoever managed to put a socket at our path.
    if (!LocalSocket::peerIsThisUser(socket.get()))
        return Result::ForeignPeer;
    return writeAll(socket.get(), frame, deadline) && readAcknowledge(socket.get(), deadline) ? Result::Delivered
                                                                                              : Result::NotDelivered;
}

} // namespace FrameSender
