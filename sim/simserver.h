#pragma once

#include "clientprotocol.h"
#include "connection.h"
#include "floorscene.h"
#include "frameproducer.h"
#include "linkcontrols.h"
#include "testcontrol.h"
#include "world.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <poll.h>
#include <string>
#include <vector>

namespace tessim {

struct SimOptions
{
    std::string address = "127.0.0.1";
    std::uint16_t port = 9180;     // 0: any free port
    std::uint16_t controlPort = 0; // test control, always on loopback; 0: any free port
    int cameraFps = 30;
    bool exitOnShutdown = false;
};

// The simulated robot behind its network interface: one client at a time on the robot port
// (others are told the robot is in use), its camera frames sent to the client's image port, and
// the test-control channel. Everything runs on the thread that calls run(); the world advances
// every 10 ms of wall-clock time unless a test has paused it or put it in lock-step with the
// client's commands.
class SimServer
{
public:
    explicit SimServer(SimOptions options);
    ~SimServer();

    bool listen(std::string& error);
    std::uint16_t port() const { return _port; }
    std::uint16_t controlPort() const { return _controlPort; }
    // Runs until `stop` is set or, with exitOnShutdown, the client has shut the robot down.
    void run(const std::atomic<bool>& stop);

private:
    using Clock = std::chrono::steady_clock;
    struct RobotClient;
    struct ControlClient;
    struct Closing;
    using Handler = std::function<void(short)>;

    void pollOnce();
    void watch(std::vector<pollfd>& fds, std::vector<Handler>& handlers, int fd, short events, Handler h);
    void acceptRobotClient();
    void acceptControlClient();
    void pauseAcceptingOn(int code);
    void serviceClient(short revents);
    void receiveFromClient();
    void serviceImage(short revents);
    void serviceControl(std::size_t index, short revents);
    void serviceClosing(std::size_t index, short revents);
    void openImageStream();
    void endClient(bool reset);
    void closeGently(Connection connection);
    bool wallClockRuns() const;
    bool stepWorld();
    void stepAfterCommand();
    void runClock(Clock::time_point now);
    void carryOutRequests();
    void sendHeartbeat(Clock::time_point now);
    void sendFrame(Clock::time_point now);
    void updateStatus();
    tesproto::InfoMessage info() const;

    SimOptions _options;
    World _world;
    FloorScene _scene;
    LinkControls _controls;
    ServerStatus _status;
    TestControl _testControl;
    FrameProducer _frames;
    tesvaron::SocketFd _robotListener;
    tesvaron::SocketFd _controlListener;
    std::uint16_t _port = 0;
    std::uint16_t _controlPort = 0;
    std::unique_ptr<RobotClient> _client;
    std::vector<std::unique_ptr<ControlClient>> _controlClients;
    std::vector<std::unique_ptr<Closing>> _closing;
    std::vector<std::uint8_t> _buffer;
    Clock::time_point _nextTick;
    Clock::time_point _lastCommand;
    Clock::time_point _lastStateSent;
    Clock::time_point _nextFrame;
    Clock::time_point _acceptPausedUntil;
};

} // namespace tessim
