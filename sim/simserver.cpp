/*
 * Runs the simulated robot's sockets on a single thread: a loop polls them, lets handlers deal
 * with what arrived, then moves the world on, acts on requests from test control and sends states
 * and frames that are due. Client bytes go through the protocol object into the world, and its
 * replies come back into the connection's output queue. Test-control lines change the world or set
 * flags in the shared controls, which the loop reads afterwards. A leaving client's connection
 * moves to a closing list unless it is reset. listen() must succeed before run().
 */
#include "simserver.h"

#include "robotinfo.h"

#include "handshakemessages.h"
#include "statemessage.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <utility>

namespace tessim {

using tesvaron::SocketFd;

namespace {

constexpr auto TickPeriod = std::chrono::milliseconds(10);
constexpr auto Heartbeat = std::chrono::milliseconds(tesproto::StateHeartbeatMs);
constexpr auto Watchdog = std::chrono::milliseconds(500);
constexpr auto CloseGrace = std::chrono::seconds(2);
constexpr std::size_t MaxControlLine = 4096;
constexpr std::size_t MaxQueuedToClient = 1u << 20;    // a client that stops reading is let go
constexpr std::size_t MaxQueuedToControl = 64u * 1024; // likewise a test-control client
// A connection that does not greet in this time is no client: it would hold the only robot slot.
constexpr auto HelloTimeout = std::chrono::seconds(3);
// Test-control clients beyond this are closed as they come, so that they cannot use up the
// descriptors the robot's client needs.
constexpr std::size_t MaxControlClients = 16;
// After an accept fails for want of descriptors or memory the listeners rest this long: the
// connection stays in the backlog, and polling a listener that stays readable would spin.
constexpr auto AcceptPause = std::chrono::milliseconds(100);

// These failures last until something is freed, so an immediate retry would fail again; after
// others, such as EAGAIN, the next poll simply tells when to try.
bool outOfResources(int code)
{
    return code == EMFILE || code == ENFILE || code == ENOBUFS || code == ENOMEM;
}

SocketFd listenOn(const std::string& address, std::uint16_t port, std::string& error)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) {
        error = "not an IPv4 address: " + address;
        return SocketFd();
    }
    SocketFd s(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    int one = 1;
    // Lets a restarted simulator bind its port again while connections of the last run linger in
    // TIME_WAIT.
    if (s.valid())
        ::setsockopt(s.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (!s.valid() || ::bind(s.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
        || ::listen(s.get(), 8) != 0) {
        error = "cannot listen on " + address + " port " + std::to_string(port) + ": " + std::strerror(errno);
        return SocketFd();
    }
    return s;
}

SocketFd acceptFrom(const SocketFd& listener)
{
    // Callers read errno when the result is invalid, so no other system call may come between a
    // failed accept4 and the return.
    SocketFd s(::accept4(listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    int one = 1;
    if (s.valid())
        ::setsockopt(s.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return s;
}

} // namespace

struct SimServer::RobotClient
{
    explicit RobotClient(SocketFd socket, tesproto::InfoMessage info)
        : control(std::move(socket)), protocol(std::move(info))
    {}

    Connection control;
    ClientProtocol protocol;
    std::chrono::steady_clock::time_point acceptedAt = std::chrono::steady_clock::now();
    Connection image;
    // Set from the non-blocking connect until the first event on the socket shows its outcome; no
    // camera frame is sent meanwhile.
    bool imageConnecting = false;
    bool imageTried = false;
};

struct SimServer::ControlClient
{
    Connection connection;
    std::string line;
};

struct SimServer::Closing
{
    Connection connection;
    std::chrono::steady_clock::time_point deadline;
};

// _testControl keeps references to the world, scene, controls and status, which are declared
// before it and so are built earlier and destroyed later.
SimServer::SimServer(SimOptions options)
    : _options(std::move(options)),
      _scene(FloorScene::standard()),
      _testControl(_world, _scene, _controls, _status),
      _buffer(64 * 1024)
{
    _controls.cameraFps = _options.cameraFps;
}

// Defined here because the header only declares the nested types, and destroying the unique_ptr
// members needs them complete.
SimServer::~SimServer() = default;

bool SimServer::listen(std::string& error)
{
    _robotListener = listenOn(_options.address, _options.port, error);
    if (!_robotListener.valid())
        return false;
    _controlListener = listenOn("127.0.0.1", _options.controlPort, error);
    if (!_controlListener.valid())
        return false;
    // Port 0 lets the system choose, so the real numbers are read back from the sockets.
    _port = tesvaron::localPort(_robotListener.get());
    _controlPort = tesvaron::localPort(_controlListener.get());
    return true;
}

void SimServer::run(const std::atomic<bool>& stop)
{
    _nextTick = Clock::now();
    while (!stop && !(_options.exitOnShutdown && _status.shutdownRequested)) {
        pollOnce();
        Clock::time_point now = Clock::now();
        runClock(now);
        carryOutRequests();
        sendHeartbeat(now);
        sendFrame(now);
        updateStatus();
    }
}

// Adds to both lists at once, because pollOnce finds the handler of fds[i] at the same index.
void SimServer::watch(std::vector<pollfd>& fds, std::vector<Handler>& handlers, int fd, short events, Handler h)
{
    fds.push_back({fd, events, 0});
    handlers.push_back(std::move(h));
}

void SimServer::pollOnce()
{
    std::vector<pollfd> fds;
    std::vector<Handler> handlers;
    // The client's sockets come before the listeners: a client accepted in this round must not
    // receive the events of the one it replaces.
    if (_client) {
        watch(fds, handlers, _client->control.fd(), _client->control.pollEvents(), [this](short ev) {
            if (_client)
                serviceClient(ev);
        });
        if (_client->image.valid()) {
            short events = _client->imageConnecting ? short(POLLOUT) : _client->image.pollEvents();
            // The control handler runs earlier in the round and may have ended the client, so this
            // one looks again.
            watch(fds, handlers, _client->image.fd(), events, [this](short ev) {
                if (_client && _client->image.valid())
                    serviceImage(ev);
            });
        }
    }
    if (Clock::now() >= _acceptPausedUntil) {
        watch(fds, handlers, _robotListener.get(), POLLIN, [this](short) { acceptRobotClient(); });
        watch(fds, handlers, _controlListener.get(), POLLIN, [this](short) { acceptControlClient(); });
    }
    // The captured index stays right for the whole round: handlers add connections at the end or
    // close them in place, and closed ones are erased after the loop.
    for (std::size_t i = 0; i < _controlClients.size(); ++i)
        watch(fds, handlers, _controlClients[i]->connection.fd(), _controlClients[i]->connection.pollEvents(),
              [this, i](short ev) { serviceControl(i, ev); });
    for (std::size_t i = 0; i < _closing.size(); ++i)
        watch(fds, handlers, _closing[i]->connection.fd(), POLLIN, [this, i](short ev) { serviceClosing(i, ev); });

    auto untilTick = std::chrono::duration_cast<std::chrono::milliseconds>(_nextTick - Clock::now()).count();
    // With the next tick 3.7 ms away the wait is 3 ms; a tick overdue by 5 ms gives -5, clamped to
    // 0, since a negative timeout would make poll wait without end. Paused or in lock-step, 10 ms
    // keeps heartbeats and frames coming.
    int timeout = wallClockRuns() ? static_cast<int>(std::clamp<long long>(untilTick, 0, 10)) : 10;
    if (::poll(fds.data(), fds.size(), timeout) > 0) {
        for (std::size_t i = 0; i < fds.size(); ++i)
            if (fds[i].revents)
                handlers[i](fds[i].revents);
    }
    std::erase_if(_controlClients, [](const auto& c) { return !c->connection.valid(); });
    Clock::time_point now = Clock::now();
    std::erase_if(_closing, [now](const auto& c) { return !c->connection.valid() || now > c->deadline; });
}

tesproto::InfoMessage SimServer::info() const
{
    return {_controls.passive, robotInfoText(_controls.infoShape)};
}

void SimServer::acceptRobotClient()
{
    SocketFd socket = acceptFrom(_robotListener);
    if (!socket.valid()) {
        pauseAcceptingOn(errno);
        return;
    }
    // A refused connection is still accepted and told why; left in the backlog it would keep the
    // listener readable and its client waiting.
    if (_client || _controls.busy) {
        Connection refused(std::move(socket));
        refused.queue(tesproto::encodeEmpty(tesproto::MessageType::Busy));
        closeGently(std::move(refused));
        return;
    }
    _client = std::make_unique<RobotClient>(std::move(socket), info());
    _client->protocol.setAfterEachCommand([this] { stepAfterCommand(); });
    // Both times restart here, or the watchdog and the heartbeat would measure from the previous
    // client's last messages.
    _lastCommand = Clock::now();
    _lastStateSent = _lastCommand;
}

void SimServer::acceptControlClient()
{
    SocketFd socket = acceptFrom(_controlListener);
    if (!socket.valid()) {
        pauseAcceptingOn(errno);
        return;
    }
    if (_controlClients.size() < MaxControlClients)
        _controlClients.push_back(std::make_unique<ControlClient>(ControlClient{Connection(std::move(socket)), {}}));
}

void SimServer::pauseAcceptingOn(int code)
{
    if (outOfResources(code))
        _acceptPausedUntil = Clock::now() + AcceptPause;
}

// endClient destroys *_client, so the method returns right after a failed flush. Hang-ups and
// errors go to the read, which tells what happened.
void SimServer::serviceClient(short revents)
{
    if ((revents & POLLOUT) && !_client->control.flush()) {
        endClient(false);
        return;
    }
    if (revents & (POLLIN | POLLHUP | POLLERR))
        receiveFromClient();
}

void SimServer::receiveFromClient()
{
    long n = _client->control.receive(_buffer);
    if (n == -2)
        return;
    if (n <= 0) {
        endClient(false);
        return;
    }
    // Comparing counts lets commands alone feed the watchdog; a message of another kind does not
    // keep the motors running.
    std::uint64_t commandsBefore = _client->protocol.commandCount();
    std::vector<std::uint8_t> replies;
    ClientProtocol::Status status =
        _client->protocol.receive(_buffer.data(), static_cast<std::size_t>(n), _world, replies);
    if (_client->protocol.commandCount() != commandsBefore)
        _lastCommand = Clock::now();
    // A silent robot still hears its client, but says nothing.
    if (!_controls.silent && !replies.empty()) {
        _client->control.queue(replies);
        _client->control.flush();
        _lastStateSent = Clock::now();
    }
    if (_client->protocol.greeted() && !_client->imageTried)
        openImageStream();
    if (status != ClientProtocol::Status::Ok) {
        endClient(status == ClientProtocol::Status::Violation);
    } else if (_client->protocol.shutdownRequested()) {
        _status.shutdownRequested = true;
        _client->control.queue(tesproto::encodeEmpty(tesproto::MessageType::Bye));
        endClient(false);
    }
}

// Connects back to the address the client came from, at the port named in its hello. imageTried is
// set first, so an attempt that fails is not repeated with later messages; the client then goes on
// without images.
void SimServer::openImageStream()
{
    _client->imageTried = true;
    tesvaron::SocketAddress peer;
    if (!tesvaron::peerAddress(_client->control.fd(), peer) || peer.storage.ss_family != AF_INET)
        return;
    reinterpret_cast<sockaddr_in&>(peer.storage).sin_port = htons(_client->protocol.hello().imagePort);
    SocketFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid())
        return;
    if (::connect(socket.get(), peer.get(), peer.length) != 0 && errno != EINPROGRESS)
        return;
    _client->image = Connection(std::move(socket));
    _client->imageConnecting = true;
    // Queued before the connection stands, so the opener precedes every frame; serviceImage
    // flushes it once the socket is writable.
    _client->image.queue(tesproto::encodeStreamOpener(_client->protocol.hello().imageToken));
}

void SimServer::serviceImage(short revents)
{
    Connection& image = _client->image;
    if (_client->imageConnecting) {
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(image.fd(), SOL_SOCKET, SO_ERROR, &error, &length);
        _client->imageConnecting = false;
        if (error != 0) {
            image.close();
            return;
        }
    }
    if ((revents & POLLOUT) && !image.flush()) {
        image.close();
        return;
    }
    // The client never sends on this stream: readable means it has gone.
    if ((revents & (POLLIN | POLLHUP | POLLERR)) && image.receive(_buffer) != -2)
        image.close();
}

void SimServer::serviceControl(std::size_t index, short revents)
{
    ControlClient& client = *_controlClients[index];
    if ((revents & POLLOUT) && !client.connection.flush()) {
        client.connection.close();
        return;
    }
    if (!(revents & (POLLIN | POLLHUP | POLLERR)))
        return;
    long n = client.connection.receive(_buffer);
    if (n == -2)
        return;
    if (n <= 0) {
        client.connection.close();
        return;
    }
    // If "get time", a line end and "get po" arrive together, the loop runs the first command and
    // keeps "get po" until its newline comes.
    client.line.append(reinterpret_cast<const char*>(_buffer.data()), static_cast<std::size_t>(n));
    for (std::size_t end; (end = client.line.find('\n')) != std::string::npos;) {
        std::string line = client.line.substr(0, end);
        client.line.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string reply = _testControl.execute(line) + "\n";
        client.connection.queue(reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size());
    }
    if (client.line.size() > MaxControlLine || !client.connection.flush()
        || client.connection.queued() > MaxQueuedToControl)
        client.connection.close();
}

// Reads and throws away what the peer still sends, and closes when it ends or fails; anything else
// waits until pollOnce finds the deadline passed.
void SimServer::serviceClosing(std::size_t index, short)
{
    Connection& connection = _closing[index]->connection;
    long n = connection.receive(_buffer);
    if (n == 0 || n == -1)
        connection.close();
}

// Closing a socket with unread input makes TCP send a reset, which could destroy a last Busy or
// Bye before the peer reads it; hence output ends first and reading goes on for a while.
void SimServer::closeGently(Connection connection)
{
    connection.shutdownOutput();
    _closing.push_back(std::make_unique<Closing>(Closing{std::move(connection), Clock::now() + CloseGrace}));
}

// Needs a client, and leaves _client null, so callers must not touch it afterwards. The motors
// stop whichever way the client leaves.
void SimServer::endClient(bool reset)
{
    if (reset)
        _client->control.abort();
    else
        closeGently(std::move(_client->control));
    _client.reset();
    _world.stopMotors();
}

bool SimServer::wallClockRuns() const
{
    return !_controls.paused && _controls.stepsPerCommand == 0;
}

// One step of the world unless it is paused. The step that reaches the time a test asked to pause
// at also pauses it, so that a test that reads that time finds the world already paused.
bool SimServer::stepWorld()
{
    if (_controls.paused)
        return false;
    _world.step();
    // -1 stands for no time set. Clearing it as the pause begins lets a later resume run on
    // instead of being stopped again by the next step.
    if (_controls.pauseAtMs >= 0 && _world.milliseconds() >= _controls.pauseAtMs) {
        _controls.paused = true;
        _controls.pauseAtMs = -1;
    }
    return true;
}

// The answer holds the readings at the command, as a robot answers at once; in lock-step the world
// then moves on until the next command.
void SimServer::stepAfterCommand()
{
    // If 5 steps are due and the third reaches the pause time, the fourth call returns false and
    // the last two steps are left out.
    for (int i = 0; i < _controls.stepsPerCommand && stepWorld(); ++i) {}
}

// In lock-step the world stands still between commands, so the watchdog has nothing to stop: the
// next command sets the speeds before the world moves again.
void SimServer::runClock(Clock::time_point now)
{
    if (!wallClockRuns()) {
        // Keeps the schedule at the present, so time spent paused or in lock-step is not made up
        // in a burst.
        _nextTick = now;
        return;
    }
    // Makes up for late rounds: 35 ms behind schedule gives four steps and leaves the next tick 5
    // ms ahead.
    while (now >= _nextTick) {
        _nextTick += TickPeriod;
        if (!stepWorld()) {
            _nextTick = now;
            return;
        }
    }
    if (_client && _client->protocol.commandCount() > 0 && now - _lastCommand > Watchdog)
        _world.stopMotors();
}

// Each step tests _client afresh because an earlier one may have ended it. std::exchange clears a
// request before _client is looked at, so one made without a client cannot hit the next client.
void SimServer::carryOutRequests()
{
    if (_client && _client->control.queued() > MaxQueuedToClient)
        endClient(true);
    if (_client && !_client->protocol.greeted() && Clock::now() - _client->acceptedAt > HelloTimeout)
        endClient(false);
    if (std::exchange(_controls.dropRequested, false) && _client)
        endClient(true);
    if (std::exchange(_controls.garbageRequested, false) && _client) {
        static const std::uint8_t garbage[] = "GARBAGE-GARBAGE-GARBAGE";
        // sizeof counts the closing zero too, so 24 bytes go out.
        _client->control.queue(garbage, sizeof garbage);
        _client->control.flush();
    }
    if (std::exchange(_controls.badFrameRequested, false) && _client && _client->image.valid()) {
        tesproto::FrameHeader header;
        header.width = 800; // no camera size: the client must refuse it
        header.height = 600;
        header.byteCount = 100;
        std::vector<std::uint8_t> bytes;
        tesproto::appendFrameHeader(bytes, header);
        bytes.resize(bytes.size() + header.byteCount);
        _client->image.queue(bytes);
        _client->image.flush();
    }
    if (std::exchange(_controls.infoChanged, false) && _client) {
        _client->protocol.setInfo(info());
        if (_client->protocol.greeted())
            _client->control.queue(tesproto::encodeInfo(info()));
    }
}

void SimServer::sendHeartbeat(Clock::time_point now)
{
    if (!_client || !_client->protocol.greeted() || _controls.silent || now - _lastStateSent < Heartbeat)
        return;
    _client->control.queue(tesproto::encodeState(_world.readings(_client->protocol.lastSequence())));
    _client->control.flush();
    _lastStateSent = now;
}

void SimServer::sendFrame(Clock::time_point now)
{
    if (!_client || _client->imageConnecting || !_client->image.valid() || !_client->protocol.imagesRequested()
        || _controls.silent || now < _nextFrame)
        return;
    // At 30 frames a second this is 33333 microseconds from now. max keeps a rate of 0 from the
    // options from dividing by zero. Being set before the queue is checked, it makes a skipped
    // frame wait a full period.
    _nextFrame = now + std::chrono::microseconds(1000000 / std::max(_controls.cameraFps, 1));
    // A client that does not keep up loses frames rather than falling behind.
    if (_client->image.queued() > 0)
        return;
    std::vector<std::uint8_t> bytes;
    if (!_frames.produce(_scene, _world.pose(), _client->protocol.camera(), _world.milliseconds(), bytes))
        return;
    _client->image.queue(bytes);
    _client->image.flush();
    ++_status.framesSent;
}

void SimServer::updateStatus()
{
    _status.clientConnected = _client && _client->protocol.greeted();
    _status.imageStreamOpen = _client && _client->image.valid() && !_client->imageConnecting;
}

} // namespace tessim
