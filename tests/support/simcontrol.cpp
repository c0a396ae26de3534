/*
 * Exchanges text lines with a server on the loopback interface over TCP. The constructor connects,
 * command() sends one line and reads until a newline arrives, and values() turns such an answer
 * into numbers. Bytes received past that newline stay in _pending and begin the next answer.
 */
#include "support/simcontrol.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

SimControl::SimControl(std::uint16_t port)
{
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connection leaves _fd at -1, so connected() is false and command() returns ""
    // without sending.
    if (_fd >= 0 && ::connect(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(_fd);
        _fd = -1;
    }
}

SimControl::~SimControl()
{
    if (_fd >= 0)
        ::close(_fd);
}

std::string SimControl::command(const std::string& line, int timeoutMs)
{
    std::string out = line + "\n";
    // MSG_NOSIGNAL makes a send to a closed peer fail here instead of raising SIGPIPE, which would
    // end the test process.
    if (_fd < 0 || ::send(_fd, out.data(), out.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(out.size()))
        return {};
    for (;;) {
        std::size_t end = _pending.find('\n');
        if (end != std::string::npos) {
            std::string answer = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            return answer;
        }
        pollfd p{_fd, POLLIN, 0};
        char buffer[4096];
        ssize_t n = ::poll(&p, 1, timeoutMs) > 0 ? ::recv(_fd, buffer, sizeof buffer, 0) : -1;
        if (n <= 0)
            return {};
        _pending.append(buffer, static_cast<std::size_t>(n));
    }
}

std::vector<double> SimControl::values(const std::string& line)
{
    std::istringstream in(command(line));
    std::string word;
    std::vector<double> result;
    if (!(in >> word) || word != "ok")
        return result;
    // Reading stops at the first word that is no number: "ok 1.5 2 x" gives 1.5 and 2.
    for (double v; in >> v;)
        result.push_back(v);
    return result;
}
