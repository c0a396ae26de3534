#include "instancename.h"
#include "localserver.h"
#include "messageframe.h"
#include "singleinstance.h"
#include "support/threadcputime.h"
#include "support/waitfor.h"
#include "windowactivator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include <vector>

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kAppId = QStringLiteral("Kalvo Lernova Tesvaron View");

// Runs work on a thread of its own while this thread keeps its event loop going: the receiving
// instance lives here and answers only through the event loop.
template <typename Result, typename Work>
Result whileEventLoopRuns(Work work)
{
    std::atomic<bool> done{false};
    Result result{};
    std::thread worker([&] {
        result = work();
        done = true;
    });
    (void)TestWait::waitFor([&] { return done.load(); }, std::chrono::milliseconds(20000));
    worker.join();
    return result;
}

bool sendFromAnotherStart(const QString& dir, const QString& message, const QString& appId = kAppId,
                          int timeoutMs = 3000)
{
    return whileEventLoopRuns<bool>([&] { return SingleInstance(appId, dir).sendMessage(message, timeoutMs); });
}

// What a peer that speaks its own bytes sees of the receiver.
struct PeerOutcome
{
    bool answered = false;
    bool disconnected = false;
};

PeerOutcome sendRawBytes(const QString& serverName, const QByteArray& bytes)
{
    return whileEventLoopRuns<PeerOutcome>([&] {
        PeerOutcome outcome;
        QLocalSocket socket;
        socket.connectToServer(serverName);
        if (!socket.waitForConnected(2000))
            return outcome;
        socket.write(bytes);
        socket.waitForBytesWritten(2000);
        while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(3000)) {}
        outcome.answered = socket.bytesAvailable() > 0;
        outcome.disconnected = socket.state() == QLocalSocket::UnconnectedState;
        return outcome;
    });
}

// A socket file with nobody behind it, as an instance that crashed leaves it.
bool leaveStaleSocket(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty() || size_t(native.size()) >= sizeof address.sun_path)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

QByteArray header(quint32 length)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(length, bytes.data());
    return bytes;
}

class SingleInstanceTest : public ::testing::Test
{
protected:
    QTemporaryDir dir; // created private to this user
    QString path() const { return dir.path(); }
};

TEST_F(SingleInstanceTest, LaterStartsHandTheirMessagesToTheFirst)
{
    SingleInstance first(kAppId, path());
    ASSERT_EQ(first.listen(), SingleInstance::ListenResult::Listening);
    first.startReceiving();
    QSignalSpy received(&first, &SingleInstance::messageReceived);

    const QString file = QStringLiteral("/home/m\u00fcller/\u00dcbungen/a & b.tsn");
    EXPECT_TRUE(sendFromAnotherStart(path(), QStringLiteral("Wake up!")));
    EXPECT_TRUE(sendFromAnotherStart(path(), file));
    EXPECT_TRUE(sendFromAnotherStart(path(), QString()));
    ASSERT_TRUE(TestWait::waitFor([&] { return received.size() == 3; }));
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("Wake up!"));
    EXPECT_EQ(received.at(1).at(0).toString(), file);
    EXPECT_EQ(received.at(2).at(0).toString(), QString());
}

TEST_F(SingleInstanceTest, NoRunningInstanceOrAnotherIdMeansNotDelivered)
{
    // Nobody listens: the start need not wait for its time-out, and only a wait for it takes minutes.
    constexpr int TIMEOUTMS = 3 * 60 * 1000;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(SingleInstance(kAppId, path()).sendMessage(QStringLiteral("Wake up!"), TIMEOUTMS));
    EXPECT_LT(clock.elapsed(), TIMEOUTMS / 2);

    SingleInstance other(QStringLiteral("Another Program"), path());
    ASSERT_EQ(other.listen(), SingleInstance::ListenResult::Listening);
    other.startReceiving();
    QSignalSpy received(&other, &SingleInstance::messageReceived);
    EXPECT_FALSE(sendFromAnotherStart(path(), QStringLiteral("Wake up!")));
    EXPECT_TRUE(received.isEmpty());
    // A message for the other id, sent later, is the first to come through.
    EXPECT_TRUE(sendFromAnotherStart(path(), QStringLiteral("for the other"), QStringLiteral("Another Program")));
    ASSERT_TRUE(TestWait::waitFor([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("for the other"));
}

TEST_F(SingleInstanceTest, MessageLengthIsBoundedOnTheSendingSide)
{
    SingleInstance first(kAppId, path());
    ASSERT_EQ(first.listen(), SingleInstance::ListenResult::Listening);
    first.startReceiving();
    QSignalSpy received(&first, &SingleInstance::messageReceived);

    const QString atLimit(int(MessageFrame::kMaxMessageBytes), u'x');
    EXPECT_TRUE(sendFromAnotherStart(path(), atLimit));
    // Two UTF-8 bytes each: half the characters already reach the limit.
    const QString overLimit(int(MessageFrame::kMaxMessageBytes / 2) + 1, u'\u00e4');
    EXPECT_FALSE(sendFromAnotherStart(path(), overLimit));
    // A message sent later comes right after the first: nothing came between.
    EXPECT_TRUE(sendFromAnotherStart(path(), QStringLiteral("later")));
    ASSERT_TRUE(TestWait::waitFor([&] { return received.size() == 2; }));
    EXPECT_EQ(received.at(0).at(0).toString(), atLimit);
    EXPECT_EQ(received.at(1).at(0).toString(), QStringLiteral("later"));
}

TEST_F(SingleInstanceTest, StaleSocketOfACrashedInstanceIsReplaced)
{
    SingleInstance first(kAppId, path());
    ASSERT_TRUE(leaveStaleSocket(first.serverName()));
    EXPECT_FALSE(SingleInstance(kAppId, path()).sendMessage(QStringLiteral("Wake up!"), 1000));

    ASSERT_EQ(first.listen(), SingleInstance::ListenResult::Listening);

    first.startReceiving();
    QSignalSpy received(&first, &SingleInstance::messageReceived);
    EXPECT_TRUE(sendFromAnotherStart(path(), QStringLiteral("Wake up!")));
    EXPECT_TRUE(TestWait::waitFor([&] { return received.size() == 1; }));
}

TEST_F(SingleInstanceTest, ListenLosingTheRaceReportsTheOtherInstance)
{
    SingleInstance winner(kAppId, path());
    SingleInstance loser(kAppId, path());
    ASSERT_EQ(winner.listen(), SingleInstance::ListenResult::Listening);
    winner.startReceiving();
    EXPECT_EQ(loser.listen(), SingleInstance::ListenResult::AnotherInstance);
    EXPECT_FALSE(loser.isListening());

    QSignalSpy received(&winner, &SingleInstance::messageReceived);
    EXPECT_TRUE(sendFromAnotherStart(path(), QStringLiteral("Wake up!")));
    EXPECT_TRUE(TestWait::waitFor([&] { return received.size() == 1; }));
}

// The first instance is busy and its backlog is full: a later start must leave its socket alone.
TEST_F(SingleInstanceTest, BusyInstanceWithAFullBacklogKeepsItsSocket)
{
    SingleInstance first(kAppId, path());
    ASSERT_EQ(first.listen(), SingleInstance::ListenResult::Listening);
    first.startReceiving();
    const QByteArray native = QFile::encodeName(first.serverName());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    std::vector<int> waiting;
    for (bool full = false; !full && waiting.size() < 10000;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        full = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0;
        waiting.push_back(fd);
    }
    struct stat before = {};
    ASSERT_EQ(::stat(native.constData(), &before), 0);

    SingleInstance later(kAppId, path());
    EXPECT_EQ(later.listen(), SingleInstance::ListenResult::AnotherInstance);
    EXPECT_FALSE(later.isListening());
    struct stat after = {};
    ASSERT_EQ(::stat(native.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    for (int fd : waiting)
        ::close(fd);
    QSignalSpy received(&first, &SingleInstance::messageReceived);
    EXPECT_TRUE(sendFromAnotherStart(path(), QStringLiteral("Wake up!")));
    EXPECT_TRUE(TestWait::waitFor([&] { return received.size() == 1; }));
}

TEST_F(SingleInstanceTest, PeersThatBreakTheFramingAreDroppedUnanswered)
{
    SingleInstance first(kAppId, path());
    first.setPeerTimeout(300);
    ASSERT_EQ(first.listen(), SingleInstance::ListenResult::Listening);
    first.startReceiving();
    QSignalSpy received(&first, &SingleInstance::messageReceived);

    const struct
    {
        const char* name;
        QByteArray bytes;
    } peers[] = {
        {"length of 4 GiB", header(0xffffffffu) + "x"},
        {"length one above the limit", header(MessageFrame::kMaxMessageBytes + 1)},
        {"invalid UTF-8", header(2) + "\xff\xfe"},
        {"UTF-8 cut in a character", header(1) + "\xc3"},
        {"two messages in one connection", MessageFrame::encode("a") + MessageFrame::encode("b")},
        {"silent after half a header", QByteArray("\0\0", 2)},
        {"payload shorter than announced", header(10) + "abc"},
    };
    for (const auto& peer : peers) {
        const PeerOutcome outcome = sendRawBytes(first.serverName(), peer.bytes);
        EXPECT_FALSE(outcome.answered) << peer.name;
        EXPECT_TRUE(outcome.disconnected) << peer.name;
    }
    // Each peer was dropped before this; the message below shows that none was delivered late.
    EXPECT_TRUE(received.isEmpty());

    EXPECT_TRUE(sendFromAnotherStart(path(), QStringLiteral("still here")));
    ASSERT_TRUE(TestWait::waitFor([&] { return received.size() == 1; }));
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("still here"));
}

TEST_F(SingleInstanceTest, AMessageBringsTheWindowBack)
{
    SingleInstance first(kAppId, path());
    ASSERT_EQ(first.listen(), SingleInstance::ListenResult::Listening);
    first.startReceiving();
    WindowActivator activator(&first);
    // Connected after the activator: a message seen here has been through it.
    QSignalSpy received(&first, &SingleInstance::messageReceived);
    activator.activateWindow(); // no window yet: nothing to do

    auto window = std::make_unique<QWidget>();
    activator.setActivationWindow(window.get());
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());

    EXPECT_TRUE(sendFromAnotherStart(path(), QStringLiteral("Wake up!")));
    EXPECT_TRUE(TestWait::waitFor([&] { return !window->isMinimized(); }));
    EXPECT_TRUE(window->isVisible());

    window.reset();
    EXPECT_EQ(activator.activationWindow(), nullptr);
    EXPECT_TRUE(sendFromAnotherStart(path(), QStringLiteral("Wake up!")));
    EXPECT_TRUE(TestWait::waitFor([&] { return received.size() == 2; })) << "a message without a window";
}

sockaddr_un addressOf(const QString& serverName)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(serverName);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    return address;
}

// A peer this thread drives byte by byte; -1 when it could not connect.
int connectPeer(const QString& serverName)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(serverName);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The answer byte once the event loop has delivered it; 0 when none came.
char answerOf(int peer)
{
    char answer = 0;
    (void)TestWait::waitFor([&] { return ::recv(peer, &answer, 1, MSG_DONTWAIT) == 1; });
    return answer;
}

// What the peer has not yet read of the bytes sent on this socket; -1 when the system does not say.
int unreadBytes(int fd)
{
    int queued = -1;
    return ::ioctl(fd, SIOCOUTQ, &queued) == 0 ? queued : -1;
}

bool socketFileExists(const QString& path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The receiver reads what has arrived and returns to the event loop: a peer that sends nothing
// holds up nobody, and a frame that arrives in pieces is put together.
TEST_F(SingleInstanceTest, AFrameInPiecesIsAssembledWhileASilentPeerWaits)
{
    SingleInstance first(kAppId, path());
    first.setPeerTimeout(60000);
    ASSERT_EQ(first.listen(), SingleInstance::ListenResult::Listening);
    first.startReceiving();
    QSignalSpy received(&first, &SingleInstance::messageReceived);

    const int silent = connectPeer(first.serverName());
    const int slow = connectPeer(first.serverName());
    ASSERT_GE(silent, 0);
    ASSERT_GE(slow, 0);
    const QByteArray frame = MessageFrame::encode(QStringLiteral("in pieces"));
    for (const QByteArray& piece : {frame.left(1), frame.mid(1, 3), frame.mid(4, 2), frame.mid(6)}) {
        ASSERT_EQ(::send(slow, piece.constData(), size_t(piece.size()), MSG_NOSIGNAL), piece.size());
        ASSERT_TRUE(TestWait::waitFor([&] { return unreadBytes(slow) == 0; })) << "the receiver reads each piece";
    }
    ASSERT_TRUE(TestWait::waitFor([&] { return received.size() == 1; }));
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("in pieces"));
    EXPECT_EQ(answerOf(slow), MessageFrame::kAcknowledge);
    EXPECT_TRUE(sendFromAnotherStart(path(), QStringLiteral("Wake up!")));
    ::close(slow);
    ::close(silent);
}

// A start that gave up before its answer runs on its own with its files: its message is not handed
// on, and the answer that finds nobody must not cost the instance its life.
TEST_F(SingleInstanceTest, APeerGoneBeforeTheAnswerIsNotHandedOn)
{
    SingleInstance first(kAppId, path());
    ASSERT_EQ(first.listen(), SingleInstance::ListenResult::Listening);
    QSignalSpy received(&first, &SingleInstance::messageReceived);

    const int peer = connectPeer(first.serverName());
    ASSERT_GE(peer, 0);
    const QByteArray frame = MessageFrame::encode(QStringLiteral("gone"));
    ASSERT_EQ(::send(peer, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL), frame.size());
    ::close(peer);
    first.startReceiving();
    EXPECT_TRUE(sendFromAnotherStart(path(), QStringLiteral("Wake up!")));
    ASSERT_TRUE(TestWait::waitFor([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("Wake up!"));
}

// A start listens long before its window can open files. A later start that comes meanwhile waits
// for its answer, which comes only once the window is there to take the message.
TEST_F(SingleInstanceTest, AMessageWaitsUnansweredUntilTheInstanceReceives)
{
    SingleInstance first(kAppId, path());
    ASSERT_EQ(first.listen(), SingleInstance::ListenResult::Listening);
    const int peer = connectPeer(first.serverName());
    ASSERT_GE(peer, 0);
    const QByteArray frame = MessageFrame::encode(QStringLiteral("early.tsn"));
    ASSERT_EQ(::send(peer, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL), frame.size());
    // The start runs the event loop as it builds its window (the splash). The message is there
    // already: a few rounds are all an instance that read at once would need to answer it.
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
    char answer = 0;
    EXPECT_EQ(::recv(peer, &answer, 1, MSG_DONTWAIT), -1) << "answered before anything could open the file";

    QSignalSpy received(&first, &SingleInstance::messageReceived); // the window, now there
    first.startReceiving();
    EXPECT_EQ(answerOf(peer), MessageFrame::kAcknowledge);
    ASSERT_TRUE(TestWait::waitFor([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("early.tsn"));
    ::close(peer);
}

TEST_F(SingleInstanceTest, TheSocketFileGoesWithItsInstanceButNeverWithAnothers)
{
    auto first = std::make_unique<SingleInstance>(kAppId, path());
    const QString name = first->serverName();
    ASSERT_EQ(first->listen(), SingleInstance::ListenResult::Listening);
    first->startReceiving();
    ASSERT_TRUE(socketFileExists(name));
    first.reset();
    EXPECT_FALSE(socketFileExists(name));

    first = std::make_unique<SingleInstance>(kAppId, path());
    ASSERT_EQ(first->listen(), SingleInstance::ListenResult::Listening);
    first->startReceiving();
    ASSERT_EQ(::unlink(QFile::encodeName(name).constData()), 0) << "removed by hand while it runs";
    SingleInstance second(kAppId, path());
    ASSERT_EQ(second.listen(), SingleInstance::ListenResult::Listening);
    second.startReceiving();
    first.reset();
    EXPECT_TRUE(socketFileExists(name));
    QSignalSpy received(&second, &SingleInstance::messageReceived);
    EXPECT_TRUE(sendFromAnotherStart(path(), QStringLiteral("Wake up!")));
    EXPECT_TRUE(TestWait::waitFor([&] { return received.size() == 1; }));
}

// A connection that waits while the process has no descriptor left is taken once one is free,
// and the wait costs no busy loop: between its tries the server leaves the thread idle.
TEST_F(SingleInstanceTest, RunningOutOfDescriptorsIsSurvived)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer runtime needs descriptors of its own";
#endif
    SingleInstance first(kAppId, path());
    ASSERT_EQ(first.listen(), SingleInstance::ListenResult::Listening);
    first.startReceiving();
    QSignalSpy received(&first, &SingleInstance::messageReceived);
    auto* server = first.findChild<LocalServer*>();
    ASSERT_NE(server, nullptr);
    // The event loop as the application runs it, until the server has tried the waiting connection
    // three times: a server that tried again at once would spin it.
    QEventLoop loop;
    int tries = 0;
    QObject::connect(server, &LocalServer::newConnection, &loop, [&] {
        if (++tries == 3)
            loop.quit();
    });
    QTimer::singleShot(TestWait::deadline, &loop, &QEventLoop::quit);

    rlimit saved = {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Taken the lowest free descriptor, so every one below it is in use.
    const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(peer, 0);
    rlimit exhausted = saved;
    exhausted.rlim_cur = rlim_t(peer) + 1;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &exhausted), 0);
    const sockaddr_un address = addressOf(first.serverName());
    const bool connected = ::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const QByteArray frame = MessageFrame::encode(QStringLiteral("later"));
    const bool sent = ::send(peer, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL) == frame.size();
    const std::chrono::nanoseconds cpuBefore = threadCpuTime();
    const std::chrono::steady_clock::time_point wallBefore = std::chrono::steady_clock::now();
    loop.exec();
    const std::chrono::nanoseconds cpuUsed = threadCpuTime() - cpuBefore;
    const std::chrono::nanoseconds wallUsed = std::chrono::steady_clock::now() - wallBefore;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_TRUE(connected);
    ASSERT_TRUE(sent);
    ASSERT_EQ(tries, 3);
    EXPECT_TRUE(received.isEmpty());
    EXPECT_LT(cpuUsed * 4, wallUsed) << "waiting for a descriptor must not spin";

    ASSERT_TRUE(TestWait::waitFor([&] { return received.size() == 1; }));
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("later"));
    EXPECT_EQ(answerOf(peer), MessageFrame::kAcknowledge);
    ::close(peer);
}

// A start that meets a full backlog knocks again until its deadline: the instance is only busy.
TEST_F(SingleInstanceTest, AStartWaitsForAFullBacklogWithinItsDeadline)
{
    SingleInstance first(kAppId, path());
    ASSERT_EQ(first.listen(), SingleInstance::ListenResult::Listening);
    first.startReceiving();
    QSignalSpy received(&first, &SingleInstance::messageReceived);
    std::vector<int> waiting;
    for (int fd = connectPeer(first.serverName()); fd >= 0 && waiting.size() < 10000;
         fd = connectPeer(first.serverName()))
        waiting.push_back(fd);

    std::atomic<bool> done{false};
    bool delivered = false;
    std::thread later([&] {
        delivered = SingleInstance(kAppId, path()).sendMessage(QStringLiteral("Wake up!"), 10000);
        done = true;
    });
    // The event loop stays still meanwhile, so the backlog stays full while the start knocks. The
    // knocks leave no trace outside the start, so a short, explicit span has to show that it goes on.
    const bool gaveUpEarly = !TestWait::holdsStill([&] { return !done.load(); }, std::chrono::milliseconds(100));
    for (int fd : waiting)
        ::close(fd);
    (void)TestWait::waitFor([&] { return done.load(); }, std::chrono::milliseconds(15000));
    later.join();
    EXPECT_FALSE(gaveUpEarly);
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(TestWait::waitFor([&] { return received.size() == 1; }));
}

// An instance whose run is ending answers no start: one whose message it was still reading gets
// no answer, so it runs on its own with its files, and so does every later one.
TEST_F(SingleInstanceTest, AClosedInstanceTakesNoMoreMessages)
{
    SingleInstance first(kAppId, path());
    first.setPeerTimeout(60000);
    ASSERT_EQ(first.listen(), SingleInstance::ListenResult::Listening);
    first.startReceiving();
    const QString name = first.serverName();
    QSignalSpy received(&first, &SingleInstance::messageReceived);
    const qsizetype before = first.children().size();
    const int peer = connectPeer(name);
    ASSERT_GE(peer, 0);
    const QByteArray frame = MessageFrame::encode(QStringLiteral("halfway.tsn"));
    ASSERT_EQ(::send(peer, frame.constData(), 3, MSG_NOSIGNAL), 3);
    // The instance has taken the connection and waits for the rest of the message.
    ASSERT_TRUE(TestWait::waitFor([&] { return first.children().size() > before; }));

    first.close();
    (void)::send(peer, frame.constData() + 3, size_t(frame.size() - 3), MSG_NOSIGNAL);
    char answer = 0;
    ssize_t n = -1;
    (void)TestWait::waitFor([&] {
        n = ::recv(peer, &answer, 1, MSG_DONTWAIT);
        return n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    });
    EXPECT_LE(n, 0) << "the connection ends unanswered";
    ::close(peer);
    EXPECT_FALSE(socketFileExists(name));
    EXPECT_FALSE(sendFromAnotherStart(path(), QStringLiteral("Wake up!")));
    EXPECT_TRUE(received.isEmpty());
    SingleInstance later(kAppId, path());
    EXPECT_EQ(later.listen(), SingleInstance::ListenResult::Listening);
}

// Another user's programs, played by children of this test that give up root for the unprivileged
// user. Each reports over a pipe.
constexpr uid_t kOtherUser = 65534;

class AnotherUser
{
public:
    AnotherUser() = default;
    AnotherUser(const AnotherUser&) = delete;
    AnotherUser& operator=(const AnotherUser&) = delete;
    ~AnotherUser()
    {
        end();
        if (m_report >= 0)
            ::close(m_report);
    }

    // Runs work(reportFd) in a child as the other user; the child ends when work returns.
    template <typename Work>
    bool start(Work work)
    {
        int report[2];
        if (::pipe2(report, O_CLOEXEC) != 0)
            return false;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Raw calls: the child of a process with threads must not wait for the C library's locks.
            const bool dropped = ::syscall(SYS_setgroups, 0, nullptr) == 0
                && ::syscall(SYS_setresgid, kOtherUser, kOtherUser, kOtherUser) == 0
                && ::syscall(SYS_setresuid, kOtherUser, kOtherUser, kOtherUser) == 0;
            ::_exit(dropped ? work(report[1]) : 1);
        }
        ::close(report[1]);
        m_report = report[0];
        return m_pid > 0;
    }

    bool hasReported() const
    {
        pollfd entry{m_report, POLLIN, 0};
        return ::poll(&entry, 1, 0) == 1;
    }

    // The next byte of the report; 0 when the child ended without one.
    char nextReport() const
    {
        char byte = 0;
        return ::read(m_report, &byte, 1) == 1 ? byte : 0;
    }

    // What the child reported beyond what was read already, once it has been ended.
    QByteArray endAndTakeReport()
    {
        end();
        QByteArray rest;
        char chunk[256];
        for (ssize_t n; (n = ::read(m_report, chunk, sizeof chunk)) > 0;)
            rest.append(chunk, qsizetype(n));
        return rest;
    }

private:
    void end()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

    pid_t m_pid = -1;
    int m_report = -1;
};

// Another user's listener at path that takes every connection as a running instance does: it
// acknowledges what arrives and reports it. Reports 'L' once it listens.
int listenAsAnotherUser(const sockaddr_un& address, int report)
{
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener, 8) != 0)
        return 1;
    (void)!::write(report, "L", 1);
    for (;;) {
        const int peer = ::accept(listener, nullptr, nullptr);
        char bytes[256];
        for (ssize_t n; (n = ::read(peer, bytes, sizeof bytes)) > 0;) {
            (void)!::write(report, bytes, size_t(n));
            (void)!::send(peer, &MessageFrame::kAcknowledge, 1, MSG_NOSIGNAL);
        }
        ::close(peer);
    }
}

// Another user's start that hands frame to the socket at address. Reports 'A' when it was
// acknowledged, 'E' when the connection ended unanswered, 'N' when it could not connect.
int sendAsAnotherUser(const sockaddr_un& address, const QByteArray& frame, int report)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        (void)!::write(report, "N", 1);
        return 1;
    }
    (void)!::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL);
    char answer = 0;
    const bool acknowledged = ::read(fd, &answer, 1) == 1 && answer == MessageFrame::kAcknowledge;
    (void)!::write(report, acknowledged ? "A" : "E", 1);
    return 0;
}

// Where a start in directory looks for the running instance, without making the directory private.
QString socketPathIn(const QString& directory)
{
    const QString name =
        InstanceName::socketName(kAppId, InstanceName::currentUserName(), qEnvironmentVariable("DISPLAY"));
    return InstanceName::socketPath(directory, name);
}

bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Another user put a socket at our name while the socket directory was open to all. A start must
// neither hand it its files nor take it for a running instance: it runs as the first one, and later
// starts of ours reach it. The directory is either tightened by the start itself, which clears it,
// or was tightened before, when only the listener's credentials give it away.
TEST_F(SingleInstanceTest, AnotherUsersSocketGetsNothingAndMakesWayForOurs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    const struct
    {
        const char* name;
        mode_t modeAtStart;
        bool metTheSocket;
    } cases[] = {
        {"directory still open", 0777, false},
        {"directory tightened before", 0700, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir sockets;
        ASSERT_TRUE(setMode(sockets.path(), 0777));
        const sockaddr_un address = addressOf(socketPathIn(sockets.path()));
        AnotherUser listener;
        ASSERT_TRUE(listener.start([&](int report) { return listenAsAnotherUser(address, report); }));
        ASSERT_EQ(listener.nextReport(), 'L');
        ASSERT_TRUE(setMode(sockets.path(), c.modeAtStart));

        SingleInstance start(kAppId, sockets.path());
        EXPECT_FALSE(start.sendMessage(QStringLiteral("/home/me/mine.tsn"), 3000));
        EXPECT_FALSE(start.sendMessage(QStringLiteral("Wake up!"), 3000));
        ASSERT_EQ(start.listen(), SingleInstance::ListenResult::Listening);
        start.startReceiving();
        EXPECT_EQ(start.metForeignSocket(), c.metTheSocket);
        QSignalSpy received(&start, &SingleInstance::messageReceived);
        EXPECT_TRUE(sendFromAnotherStart(sockets.path(), QStringLiteral("later.tsn")));
        ASSERT_TRUE(TestWait::waitFor([&] { return received.size() == 1; }));
        EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("later.tsn"));
        EXPECT_EQ(listener.endAndTakeReport(), QByteArray()) << "the other user's listener received this";
    }
}

// The running instance acts only on its own user's starts, whoever else reaches its socket.
TEST_F(SingleInstanceTest, AConnectionFromAnotherUserIsDroppedUnanswered)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    SingleInstance first(kAppId, path());
    ASSERT_EQ(first.listen(), SingleInstance::ListenResult::Listening);
    first.startReceiving();
    QSignalSpy received(&first, &SingleInstance::messageReceived);
    // Opened up as a careless hand would, so that the other user can connect at all.
    ASSERT_TRUE(setMode(path(), 0711));
    ASSERT_TRUE(setMode(first.serverName(), 0777));

    const sockaddr_un address = addressOf(first.serverName());
    const QByteArray frame = MessageFrame::encode(QStringLiteral("/home/other/theirs.tsn"));
    AnotherUser start;
    ASSERT_TRUE(start.start([&](int report) { return sendAsAnotherUser(address, frame, report); }));
    ASSERT_TRUE(TestWait::waitFor([&] { return start.hasReported(); }));
    EXPECT_EQ(start.nextReport(), 'E');

    EXPECT_TRUE(sendFromAnotherStart(path(), QStringLiteral("mine.tsn")));
    ASSERT_TRUE(TestWait::waitFor([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("mine.tsn")) << "the other user's message came first";
    EXPECT_EQ(received.size(), 1);
}

} // namespace
