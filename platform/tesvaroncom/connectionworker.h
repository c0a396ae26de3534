#pragma once

#include "frameassembler.h"
#include "linkshared.h"
#include "messageframing.h"
#include "netsocket.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tesvaron {

// One connection to the robot, from name lookup to close, on its own thread: the library's
// thread, on which every callback runs. It reads everything that arrives (readings, the
// information record, camera frames), keeps the exchange going in asynchronous mode and watches
// for a silent robot. Commands are sent from whichever thread exchanges, one at a time. A thread
// that waits for the robot's answer reads the control channel itself meanwhile: a hand-over from
// the connection thread would cost every exchange one more thread wake-up. What it reads that
// needs the connection thread (a callback, the end of the link) it hands over.
class ConnectionWorker : public std::enable_shared_from_this<ConnectionWorker>
{
public:
    enum State { Idle = 0, Connecting = 1, Connected = 2, Closing = 3 };

    ConnectionWorker(std::shared_ptr<LinkShared> shared, std::string host, std::uint16_t imagePort);
    ~ConnectionWorker();
    ConnectionWorker(const ConnectionWorker&) = delete;
    ConnectionWorker& operator=(const ConnectionWorker&) = delete;

    // False when the thread cannot be started (nothing else happens then).
    bool start();
    // Ends the attempt or the link; the thread says goodbye to the robot and reports the close.
    void stop();
    // Waits for the thread to end; does nothing when called on the thread itself.
    void join();
    // Waits until the attempt has either connected or failed.
    void waitUntilSettled();
    bool onOwnThread() const;

    State state() const { return _state.load(); }
    bool isConnected() const { return _state.load() == Connected; }

    // Sends one command. With `waitForAnswer` it returns only after the robot's answer has been
    // stored (true), or false after a short wait or with no link.
    bool exchange(bool waitForAnswer);
    void wake() { _wake.signal(); }

private:
    static constexpr int AsyncPeriodMs = 40;
    static constexpr int AnswerWaitMs = 200;
    static constexpr int CloseWaitMs = 300;
    static constexpr int ReadDeferralMs = 50;
    static constexpr int NoError = -1;
    using Clock = std::chrono::steady_clock;

    void run();
    int establish();
    int openImageListener();
    int connectControl(const SocketAddress& robot);
    int handshake();
    int serve();
    void awaitRobotClose();
    int pollOnce(Clock::time_point deadline);
    Clock::time_point controlLeftUntil() const;
    int readControl();
    // Sends the next command and gives its number; false when it could not be sent.
    bool sendCommand(std::uint32_t& sequence);
    bool awaitAnswer(std::uint32_t sequence, Clock::time_point deadline);
    void handOver(int result);
    int takeHandedOver();
    bool handleMessage(tesproto::MessageType type, const std::uint8_t* payload, std::size_t size);
    void acceptImageStream();
    int readImageStream();
    bool send(const std::vector<std::uint8_t>& bytes);
    bool sendLocked(const std::vector<std::uint8_t>& bytes);
    bool sayGoodbye();
    void setState(State state);
    void finish(int error);
    int silenceLimitMs() const;

    std::shared_ptr<LinkShared> _shared;
    std::string _host;
    std::uint16_t _imagePort;
    std::uint32_t _imageToken;
    std::thread _thread;
    std::atomic<State> _state{Connecting};
    std::atomic<bool> _stopRequested{false};
    std::atomic<bool> _writeFailed{false};
    std::mutex _settleMutex;
    std::condition_variable _settled;
    WakeEvent _wake;
    WakeEvent _stopEvent; // signalled once by stop() and never drained: cuts every send short

    std::mutex _sendMutex; // one command at a time, numbered in the order sent
    std::uint32_t _sequence = 0;
    bool _sendCut = false; // a send stopped half-way: the stream is no longer whole (send mutex)

    // The control socket is opened by the connection thread before any exchange and closed by it
    // under the send and the receive mutex.
    SocketFd _control;

    // The control channel's read side: the connection thread, or a thread waiting for an answer.
    std::mutex _receiveMutex;
    tesproto::MessageAssembler _messages;
    std::vector<std::uint8_t> _controlBuffer;
    bool _welcomed = false;
    bool _busy = false;
    bool _byeReceived = false;
    std::atomic<Clock::time_point> _lastReceived{Clock::time_point{}};
    // What a waiting thread read for the connection thread: an information record to report, the
    // end of the link.
    std::atomic<bool> _infoPending{false};
    std::atomic<int> _handedOver{NoError};
    std::atomic<int> _readers{0}; // exchanges waiting for their answers
    std::atomic<Clock::time_point> _lastExchangeRead{Clock::time_point{}};

    // Used by the connection thread only.
    SocketFd _listener;
    SocketFd _image;
    SocketAddress _robot;
    std::unique_ptr<tesproto::FrameAssembler> _frames;
    std::vector<std::uint8_t> _imageBuffer;
};

} // namespace tesvaron
