#pragma once

#include "netsocket.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessim {

// A non-blocking socket with a queue of bytes still to send, so that a slow or stalled peer
// never stops the simulator's loop.
class Connection
{
public:
    Connection() = default;
    explicit Connection(tesvaron::SocketFd socket) : _socket(std::move(socket)) {}

    int fd() const { return _socket.get(); }
    bool valid() const { return _socket.valid(); }
    std::size_t queued() const { return _out.size() - _sent; }

    void queue(const std::vector<std::uint8_t>& bytes);
    void queue(const std::uint8_t* data, std::size_t size);
    // Sends what the socket takes now; false when the peer is gone.
    bool flush();
    // Reads what is there into `buffer`: the byte count, 0 at the end of the stream, -1 on error
    // and -2 when nothing is there yet.
    long receive(std::vector<std::uint8_t>& buffer);
    short pollEvents() const;

    void close() { _socket.reset(); }
    // Ends the connection with a reset instead of a goodbye.
    void abort();
    // Stops sending and keeps reading until the peer closes too, so our last bytes are not lost
    // in a reset.
    void shutdownOutput();

private:
    tesvaron::SocketFd _socket;
    std::vector<std::uint8_t> _out;
    std::size_t _sent = 0;
};

} // namespace tessim
