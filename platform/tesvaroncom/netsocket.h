#pragma once

#include "hostaddress.h"

#include <cstddef>
#include <cstdint>
#include <sys/socket.h>

namespace tesvaron {

// Owns one file descriptor.
class SocketFd
{
public:
    SocketFd() = default;
    explicit SocketFd(int fd) : _fd(fd) {}
    ~SocketFd() { reset(); }
    SocketFd(SocketFd&& other) noexcept : _fd(other.release()) {}
    SocketFd& operator=(SocketFd&& other) noexcept;
    SocketFd(const SocketFd&) = delete;
    SocketFd& operator=(const SocketFd&) = delete;

    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }
    int release();
    void reset(int fd = -1);

private:
    int _fd = -1;
};

// An eventfd that wakes a poll() from another thread.
class WakeEvent
{
public:
    WakeEvent();
    bool valid() const { return _fd.valid(); }
    int fd() const { return _fd.get(); }
    void signal();
    void drain();

private:
    SocketFd _fd;
};

struct SocketAddress
{
    sockaddr_storage storage{};
    socklen_t length = 0;

    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
    bool sameHost(const SocketAddress& other) const;
};

enum class ConnectResult { Connected, Refused, Failed, TimedOut, Stopped };

bool resolveHost(const HostAddress& address, SocketAddress& resolved);
// Connects within `timeoutMs`; a signal on `wake` abandons the attempt.
ConnectResult connectWithin(const SocketAddress& address, int timeoutMs, const WakeEvent& wake, SocketFd& socket);
// A listening TCP socket on all addresses; 0 picks a free port. On failure `error` is 4 (no
// socket) or 5 (the port cannot be bound).
SocketFd openListener(std::uint16_t port, int* error);
std::uint16_t localPort(int fd);
bool peerAddress(int fd, SocketAddress& address);
// Sends everything or fails: on an error, when the peer takes nothing for `timeoutMs`, or as soon
// as `abandon` becomes readable (a send must never keep a closing link waiting). Never raises
// SIGPIPE.
bool sendAll(int fd, const std::uint8_t* data, std::size_t size, int timeoutMs, const WakeEvent& abandon);

} // namespace tesvaron
