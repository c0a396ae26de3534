/*
 * Plays a script on one loopback connection, on a separate thread. The constructor is already
 * listening before that thread starts, so address() can be used at once. Waits go through
 * readable(), which polls the stop event beside the socket; the destructor relies on this to join
 * a waiting script.
 */
#include "fakerobot.h"

#include "handshakemessages.h"
#include "messageframing.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

FakeRobot::FakeRobot(Script script, int backlog) : _stopEvent(::eventfd(0, EFD_CLOEXEC))
{
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(_listener, backlog);
    // The port was left 0, so the kernel chose a free one; getsockname() reads it back.
    socklen_t length = sizeof addr;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &length);
    _port = ntohs(addr.sin_port);
    // Without a script nothing calls accept, and connections stay in the listen queue.
    if (script)
        _thread = std::thread([this, script = std::move(script)] { serve(script); });
}

FakeRobot::~FakeRobot()
{
    // Set before the write, so that a loop woken by the event finds the flag true.
    _stop = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(_stopEvent, &one, sizeof one);
    if (_thread.joinable())
        _thread.join();
    ::close(_listener);
    ::close(_stopEvent);
}

std::string FakeRobot::address() const
{
    return "127.0.0.1:" + std::to_string(_port);
}

bool FakeRobot::readable(int fd, int ms) const
{
    pollfd fds[2] = {{_stopEvent, POLLIN, 0}, {fd, POLLIN, 0}};
    const int n = ::poll(fds, fd >= 0 ? 2 : 1, ms);
    // Stopping wins over pending data. A hang-up or error on `fd` also counts as readable, and
    // recv() then reports it.
    return n > 0 && fds[0].revents == 0 && fds[1].revents != 0;
}

void FakeRobot::serve(const Script& script)
{
    while (!_stop) {
        if (!readable(_listener, -1))
            continue;
        int connection = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        script(*this, connection);
        ::close(connection);
        return;
    }
}

bool FakeRobot::readHello(int connection)
{
    // The greeting may come in pieces; only its length is checked.
    std::vector<std::uint8_t> bytes(tesproto::MessageHeaderSize + tesproto::HelloPayloadSize);
    std::size_t got = 0;
    while (got < bytes.size() && !_stop) {
        if (!readable(connection, -1))
            continue;
        ssize_t n = ::recv(connection, bytes.data() + got, bytes.size() - got, 0);
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return got == bytes.size();
}

bool FakeRobot::sendAll(int connection, const std::vector<std::uint8_t>& bytes)
{
    // MSG_NOSIGNAL turns a vanished peer into a false result instead of a SIGPIPE.
    return ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

bool FakeRobot::welcome(int connection)
{
    std::vector<std::uint8_t> bytes = tesproto::encodeWelcome({});
    std::vector<std::uint8_t> info = tesproto::encodeInfo({false, "fake:1\n---\n"});
    bytes.insert(bytes.end(), info.begin(), info.end());
    return sendAll(connection, bytes);
}

void FakeRobot::pause(int ms) const
{
    (void)readable(-1, ms);
}
