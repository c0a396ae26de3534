#include "connectionworker.h"

#include "commandmessage.h"
#include "errorcodes.h"
#include "handshakemessages.h"
#include "statemessage.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <random>
#include <sys/socket.h>

namespace tesvaron {

namespace {

constexpr int Ended = -2; // the link ended without an error
constexpr std::size_t ReceiveChunk = 64 * 1024;

std::uint32_t randomToken()
{
    std::random_device device;
    return device();
}

} // namespace

ConnectionWorker::ConnectionWorker(std::shared_ptr<LinkShared> shared, std::string host, std::uint16_t imagePort)
    : _shared(std::move(shared)),
      _host(std::move(host)),
      _imagePort(imagePort),
      _imageToken(randomToken()),
      _controlBuffer(ReceiveChunk),
      _imageBuffer(ReceiveChunk)
{}

ConnectionWorker::~ConnectionWorker()
{
    // The thread keeps the worker alive until its last line, so only it can end up here while
    // still joinable.
    if (_thread.joinable()) {
        if (onOwnThread())
            _thread.detach();
        else
            _thread.join();
    }
}

bool ConnectionWorker::start()
{
    if (!_wake.valid() || !_stopEvent.valid())
        return false;
    try {
        _thread = std::thread([self = shared_from_this()] { self->run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void ConnectionWorker::stop()
{
    _stopRequested = true;
    _stopEvent.signal();
    _wake.signal();
}

void ConnectionWorker::join()
{
    if (_thread.joinable() && !onOwnThread())
        _thread.join();
}

bool ConnectionWorker::onOwnThread() const
{
    return std::this_thread::get_id() == _thread.get_id();
}

void ConnectionWorker::waitUntilSettled()
{
    std::unique_lock lock(_settleMutex);
    _settled.wait(lock, [this] { return _state.load() != Connecting; });
}

void ConnectionWorker::setState(State state)
{
    {
        std::lock_guard lock(_settleMutex);
        _state = state;
    }
    _settled.notify_all();
}

int ConnectionWorker::silenceLimitMs() const
{
    return static_cast<int>(std::max(_shared->timeoutMs.load(), 1u));
}

void ConnectionWorker::run()
{
    int result = establish();
    if (result == NoError) {
        _shared->readings.markLinkUp();
        _shared->frames.dropPending();
        setState(Connected);
        _shared->callbacks.connected();
        if (_infoPending.exchange(false))
            _shared->callbacks.infoReceived();
        result = serve();
    }
    finish(result);
}

int ConnectionWorker::establish()
{
    HostAddress address;
    SocketAddress robot;
    if (!parseHostAddress(_host.c_str(), tesproto::DefaultControlPort, address) || !resolveHost(address, robot))
        return ErrorNameLookup;
    if (_stopRequested)
        return Ended;
    int result = openImageListener();
    if (result == NoError)
        result = connectControl(robot);
    return result == NoError ? handshake() : result;
}

int ConnectionWorker::openImageListener()
{
    int error = NoError;
    _listener = openListener(_imagePort, &error);
    return _listener.valid() ? NoError : error;
}

int ConnectionWorker::connectControl(const SocketAddress& robot)
{
    switch (connectWithin(robot, silenceLimitMs(), _wake, _control)) {
    case ConnectResult::Connected:
        break;
    case ConnectResult::Stopped:
        return Ended;
    case ConnectResult::Refused:
    case ConnectResult::TimedOut:
    case ConnectResult::Failed:
        // Unreachable, silently dropped or refused: to the user the robot did not take the call.
        return ErrorRefused;
    }
    peerAddress(_control.get(), _robot);
    return NoError;
}

int ConnectionWorker::handshake()
{
    tesproto::HelloMessage hello;
    hello.imagePort = localPort(_listener.get());
    hello.imageToken = _imageToken;
    // Whatever answers before the welcome is not a robot that took the call: a proxy or another
    // service that accepted the connection and then hung up or talked nonsense. The user is told
    // the connection was refused, not that an established link broke.
    if (!send(tesproto::encodeHello(hello)))
        return ErrorRefused;
    _lastReceived = Clock::now();
    Clock::time_point deadline = _lastReceived.load() + std::chrono::milliseconds(silenceLimitMs());
    while (!_welcomed && !_busy) {
        if (_stopRequested)
            return Ended;
        if (Clock::now() >= deadline)
            return ErrorRobotSilent;
        int result = pollOnce(deadline);
        if (result == ErrorSocketRead || result == Ended)
            return ErrorRefused;
        if (result != NoError)
            return result;
    }
    return _busy ? ErrorRobotInUse : NoError;
}

int ConnectionWorker::serve()
{
    Clock::time_point nextAsync = Clock::now();
    for (;;) {
        if (_stopRequested) {
            if (sayGoodbye())
                awaitRobotClose();
            return Ended;
        }
        if (_writeFailed)
            return ErrorSocketWrite;
        if (int result = takeHandedOver(); result != NoError)
            return result;
        Clock::time_point now = Clock::now();
        Clock::time_point silenceDeadline = _lastReceived.load() + std::chrono::milliseconds(silenceLimitMs());
        if (now >= silenceDeadline)
            return ErrorRobotSilent;
        Clock::time_point deadline = silenceDeadline;
        if (_shared->asyncExchange) {
            if (now >= nextAsync) {
                exchange(false);
                nextAsync = now + std::chrono::milliseconds(AsyncPeriodMs);
            }
            deadline = std::min(deadline, nextAsync);
        }
        int result = pollOnce(deadline);
        if (result != NoError)
            return result;
    }
}

void ConnectionWorker::awaitRobotClose()
{
    // The robot answers a goodbye by closing. Letting it close first leaves the closing state on
    // its side, so that a new connection from this host cannot run into the old one. What still
    // arrives is dropped; a waiting exchange has seen the stop and reads no more.
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(CloseWaitMs);
    pollfd fd{_control.get(), POLLIN, 0};
    while (Clock::now() < deadline) {
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (::poll(&fd, 1, static_cast<int>(std::max<long long>(wait, 0))) <= 0)
            return;
        if (::recv(_control.get(), _imageBuffer.data(), _imageBuffer.size(), MSG_DONTWAIT) <= 0)
            return;
    }
}

int ConnectionWorker::pollOnce(Clock::time_point deadline)
{
    pollfd fds[4];
    nfds_t count = 0;
    auto add = [&](const SocketFd& s) {
        fds[count] = {s.get(), POLLIN, 0};
        return s.valid() ? count++ : nfds_t(-1);
    };
    nfds_t wakeAt = 0;
    fds[count++] = {_wake.fd(), POLLIN, 0};
    nfds_t controlAt = add(_control);
    if (Clock::time_point resume = controlLeftUntil(); controlAt != nfds_t(-1) && Clock::now() < resume) {
        fds[controlAt].events = POLLRDHUP; // and, as always, errors: the end of the link is ours
        deadline = std::min(deadline, resume);
    }
    nfds_t listenerAt = add(_listener);
    nfds_t imageAt = add(_image);
    // Rounded up: a wait cut to whole milliseconds below would spin through the last one.
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    int n = ::poll(fds, count, static_cast<int>(std::clamp<long long>(wait, 0, 1000)));
    if (n <= 0)
        return NoError;
    auto ready = [&](nfds_t at) { return at != nfds_t(-1) && fds[at].revents != 0; };
    if (ready(wakeAt))
        _wake.drain();
    // Readings go to a waiting exchange when there is one; the end of the link is read here at
    // once, as before, so that it is reported as a failed read and not as the next failed send.
    if (ready(controlAt) && ((fds[controlAt].revents & ~POLLIN) != 0 || _readers.load() == 0)) {
        int result;
        {
            std::lock_guard lock(_receiveMutex);
            result = readControl();
        }
        if (result != NoError)
            return result;
    }
    if (isConnected() && _infoPending.exchange(false))
        _shared->callbacks.infoReceived();
    if (ready(listenerAt))
        acceptImageStream();
    if (ready(imageAt))
        return readImageStream();
    return NoError;
}

// While exchanges wait for answers, and for a short while after the last, they read the control
// channel and this thread leaves it to them: waking up for their answers as well would only slow
// them down. Short enough that a robot's message is still read well within the silence limit when
// no exchange follows.
ConnectionWorker::Clock::time_point ConnectionWorker::controlLeftUntil() const
{
    if (!isConnected())
        return {};
    auto deferral = std::chrono::milliseconds(std::min(ReadDeferralMs, silenceLimitMs() / 4));
    if (_readers.load() > 0)
        return Clock::now() + deferral;
    return _lastExchangeRead.load() + deferral;
}

// With the receive mutex held.
int ConnectionWorker::readControl()
{
    // A waiting exchange may have read the goodbye or a violation: the link ends as it would have.
    if (_byeReceived)
        return Ended;
    if (_messages.failed())
        return ErrorSocketRead;
    ssize_t n = ::recv(_control.get(), _controlBuffer.data(), _controlBuffer.size(), MSG_DONTWAIT);
    if (n < 0)
        return errno == EAGAIN || errno == EINTR ? NoError : ErrorSocketRead;
    if (n == 0)
        return ErrorSocketRead; // the link broke without a goodbye
    auto handler = [this](tesproto::MessageType type, const std::uint8_t* payload, std::size_t size) {
        return handleMessage(type, payload, size);
    };
    if (!_messages.feed(_controlBuffer.data(), static_cast<std::size_t>(n), handler))
        return ErrorSocketRead;
    return _byeReceived ? Ended : NoError;
}

bool ConnectionWorker::handleMessage(tesproto::MessageType type, const std::uint8_t* payload, std::size_t size)
{
    using tesproto::MessageType;
    if (_byeReceived)
        return false; // nothing may follow a goodbye
    // Silence counts from the last whole message: a robot that trickles bytes sends no readings.
    _lastReceived = Clock::now();
    switch (type) {
    case MessageType::Welcome: {
        tesproto::WelcomeMessage welcome;
        if (_welcomed || _busy || !tesproto::decodeWelcome(payload, size, welcome))
            return false;
        _welcomed = true;
        return true;
    }
    case MessageType::Busy:
        _busy = !_welcomed;
        return _busy;
    case MessageType::Info: {
        tesproto::InfoMessage info;
        if (!_welcomed || !tesproto::decodeInfo(payload, size, info))
            return false;
        _shared->readings.setInfo(TesvaronInfo(info.text, info.passiveMode));
        _infoPending = true; // reported on the connection thread, with no lock held
        return true;
    }
    case MessageType::State: {
        tesproto::StateMessage state;
        if (!_welcomed || !tesproto::decodeState(payload, size, state))
            return false;
        _shared->readings.store(state);
        return true;
    }
    case MessageType::Bye:
        _byeReceived = true;
        return true;
    default:
        return false; // a robot never sends HELLO or COMMAND
    }
}

void ConnectionWorker::acceptImageStream()
{
    SocketAddress peer;
    peer.length = sizeof peer.storage;
    SocketFd stream(::accept4(_listener.get(), reinterpret_cast<sockaddr*>(&peer.storage), &peer.length,
                              SOCK_NONBLOCK | SOCK_CLOEXEC));
    // Frames come only from the robot we are connected to; anyone else is closed at once.
    if (!stream.valid() || !_welcomed || !peer.sameHost(_robot))
        return;
    // One stream at a time. A newcomer replaces a stream that has not shown the session's token
    // yet, so that a stranger on the robot's host cannot hold the place by saying nothing.
    if (_image.valid() && _frames->opened())
        return;
    _image = std::move(stream);
    _frames = std::make_unique<tesproto::FrameAssembler>(_imageToken);
}

int ConnectionWorker::readImageStream()
{
    ssize_t n = ::recv(_image.get(), _imageBuffer.data(), _imageBuffer.size(), MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return NoError;
    if (n <= 0) {
        // The robot may open a new stream; losing this one does not end the link.
        _image.reset();
        return NoError;
    }
    auto publish = [this](const tesproto::FrameHeader& header, std::vector<std::uint8_t>& body) {
        _shared->frames.publish(header, body);
    };
    if (_frames->feed(_imageBuffer.data(), static_cast<std::size_t>(n), publish))
        return NoError;
    if (_frames->opened())
        return ErrorSocketRead;
    _image.reset(); // a stranger that does not know the session's token
    return NoError;
}

bool ConnectionWorker::exchange(bool waitForAnswer)
{
    std::uint32_t sequence = 0;
    if (!waitForAnswer)
        return sendCommand(sequence);
    // Counted before the command goes out, so that the connection thread leaves its answer to us.
    struct Reader
    {
        explicit Reader(ConnectionWorker& w) : worker(w) { ++worker._readers; }
        ~Reader()
        {
            worker._lastExchangeRead = Clock::now();
            --worker._readers;
        }
        ConnectionWorker& worker;
    } reader(*this);
    if (!sendCommand(sequence))
        return false;
    auto limit = std::chrono::milliseconds(std::min(AnswerWaitMs, silenceLimitMs()));
    return awaitAnswer(sequence, Clock::now() + limit);
}

bool ConnectionWorker::sendCommand(std::uint32_t& sequence)
{
    std::lock_guard lock(_sendMutex);
    if (!isConnected())
        return false;
    sequence = ++_sequence;
    if (sendLocked(tesproto::encodeCommand(_shared->commands.take(sequence))))
        return true;
    if (!_stopRequested) {
        _writeFailed = true;
        _wake.signal();
    }
    return false;
}

bool ConnectionWorker::awaitAnswer(std::uint32_t sequence, Clock::time_point deadline)
{
    std::lock_guard lock(_receiveMutex);
    for (;;) {
        // The connection thread may have read the answer before this thread took the lock.
        if (_shared->readings.answered(sequence))
            return true;
        if (!_control.valid())
            return false;
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (wait <= 0)
            return false;
        // A stop or the end of the link ends the wait at once.
        pollfd fds[2] = {{_stopEvent.fd(), POLLIN, 0}, {_control.get(), POLLIN, 0}};
        int n = ::poll(fds, 2, static_cast<int>(wait));
        if (n < 0 && errno != EINTR)
            return false;
        if (n <= 0)
            continue;
        if (fds[0].revents != 0)
            return false;
        int result = readControl();
        if (_infoPending)
            _wake.signal();
        if (result != NoError) {
            handOver(result);
            return false;
        }
    }
}

// The end of the link that a waiting exchange read goes to the connection thread, which ends it.
void ConnectionWorker::handOver(int result)
{
    int none = NoError;
    _handedOver.compare_exchange_strong(none, result);
    _wake.signal();
}

int ConnectionWorker::takeHandedOver()
{
    return _handedOver.exchange(NoError);
}

bool ConnectionWorker::sayGoodbye()
{
    // close() waits for this thread, so the goodbye must not wait on a robot that does not read:
    // while an exchange is stuck sending, or when the goodbye does not fit at once, we leave
    // without it.
    std::unique_lock lock(_sendMutex, std::try_to_lock);
    if (!lock.owns_lock() || !_control.valid() || _sendCut)
        return false;
    std::vector<std::uint8_t> bye = tesproto::encodeEmpty(tesproto::MessageType::Bye);
    ssize_t n = ::send(_control.get(), bye.data(), bye.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    return n == static_cast<ssize_t>(bye.size());
}

bool ConnectionWorker::send(const std::vector<std::uint8_t>& bytes)
{
    std::lock_guard lock(_sendMutex);
    return sendLocked(bytes);
}

// With the send mutex held. A robot that takes nothing for the silence limit counts as a failed
// write; a stop cuts the send short at once.
bool ConnectionWorker::sendLocked(const std::vector<std::uint8_t>& bytes)
{
    if (!_control.valid() || _sendCut)
        return false;
    if (sendAll(_control.get(), bytes.data(), bytes.size(), silenceLimitMs(), _stopEvent))
        return true;
    _sendCut = true;
    return false;
}

void ConnectionWorker::finish(int error)
{
    bool wasConnected = isConnected();
    _stopEvent.signal(); // an exchange still sending on another thread gives up the lock at once
    {
        // Under both locks, so that no exchange writes to or waits on a descriptor being closed.
        std::scoped_lock lock(_sendMutex, _receiveMutex);
        setState(Closing);
        _control.reset();
    }
    _shared->readings.markLinkDown();
    _image.reset();
    _listener.reset();
    _shared->frames.dropPending();
    if (error >= 0)
        _shared->callbacks.error(error);
    if (wasConnected || _stopRequested)
        _shared->callbacks.connectionClosed();
    setState(Idle);
}

} // namespace tesvaron
