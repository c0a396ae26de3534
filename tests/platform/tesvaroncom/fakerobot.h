#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// A robot port on loopback that plays a script on the first connection it accepts, for the ways a
// peer can misbehave that the simulator does not offer. The script runs on its own thread and
// should return once `stopping()` holds.
class FakeRobot
{
public:
    using Script = std::function<void(FakeRobot& robot, int connection)>;

    // `backlog` 0 with one waiting connection makes the next attempt hang in the handshake.
    explicit FakeRobot(Script script, int backlog = 4);
    ~FakeRobot();
    FakeRobot(const FakeRobot&) = delete;
    FakeRobot& operator=(const FakeRobot&) = delete;

    // "127.0.0.1:PORT".
    std::string address() const;
    bool stopping() const { return _stop; }

    // Script helpers. Each returns false once the peer has gone or the robot is stopping.
    bool readHello(int connection);
    static bool sendAll(int connection, const std::vector<std::uint8_t>& bytes);
    // The welcome and the information record, as a robot answers a greeting.
    static bool welcome(int connection);
    // Waits up to `ms`; ends at once when the robot stops.
    void pause(int ms) const;

private:
    void serve(const Script& script);
    // Waits until `fd` (if not -1) is readable or the robot stops, at most `ms` (-1: no limit); true
    // when `fd` is readable.
    bool readable(int fd, int ms) const;

    int _listener = -1;
    // Readable once the robot stops, so that every wait of the script ends then.
    int _stopEvent = -1;
    std::uint16_t _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};
