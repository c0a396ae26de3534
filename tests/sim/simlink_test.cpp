// The simulator's side of the link: the control language, the client protocol and the program.
#include "clientprotocol.h"
#include "omnikinematics.h"
#include "support/simcontrol.h"
#include "support/simprocess.h"
#include "testcontrol.h"

#include "commandmessage.h"
#include "handshakemessages.h"
#include "statemessage.h"

#include "messageframing.h"
#include "support/waitfor.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace tessim;

namespace {

// A plain TCP connection to a loopback port, or -1.
int connectTo(std::uint16_t port, int receiveBuffer = 0)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBuffer > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The type of the first message the robot sends after a greeting; 0 when none came within `ms`.
int answerToHello(int fd, int ms)
{
    tesproto::HelloMessage hello;
    hello.imagePort = 1;
    std::vector<std::uint8_t> bytes = tesproto::encodeHello(hello);
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    std::uint8_t header[tesproto::MessageHeaderSize];
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) != 1 || ::recv(fd, header, sizeof header, MSG_WAITALL) != sizeof header)
        return 0;
    return header[4] | header[5] << 8;
}

// A command driving the robot straight ahead at `speed` mm/s.
tesproto::CommandMessage forwardCommand(std::uint32_t sequence, double speed)
{
    const WheelSpeeds w = omni::wheelsForBody({speed, 0.0, 0.0});
    tesproto::CommandMessage c;
    c.sequence = sequence;
    const double rpm[3] = {w.v1, w.v2, w.v3};
    for (int k = 0; k < 3; ++k) {
        c.motors[k].velocityRequested = true;
        c.motors[k].rpm = static_cast<float>(rpm[k]);
    }
    return c;
}

// Whether the peer closed the connection within `ms`.
bool closedWithin(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    std::uint8_t byte;
    return ::poll(&p, 1, ms) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

} // namespace

TEST(SimLinkTest, ControlLinesAreParsedStrictly)
{
    World world;
    FloorScene scene;
    LinkControls controls;
    ServerStatus status;
    TestControl control(world, scene, controls, status);
    struct Case
    {
        const char* line;
        const char* reply;
    };
    const Case cases[] = {
        {"pose 100 -50 45", "ok"},
        {"get pose", "ok 100 -50 45"},
        {"pose 1 2", "error bad arguments"},
        {"pose 1 2 nan", "error bad arguments"},
        {"pose 1 2 3x", "error bad arguments"},
        {"set di 7 1", "ok"},
        {"set di 8 1", "error bad arguments"},
        {"set di 1 2", "error bad arguments"},
        {"set adc 0 3.3", "ok"},
        {"set adc -1 1", "error bad arguments"},
        {"get motor 2", "ok 0 0 0"},
        {"get motor 3", "error bad arguments"},
        {"get distance 0", "error bad arguments"},
        {"step 100001", "error bad arguments"},
        {"step 3", "ok"},
        {"get time", "ok 30"},
        {"lockstep 0", "error bad arguments"},
        {"lockstep 101", "error bad arguments"},
        {"lockstep on", "error bad arguments"},
        {"lockstep 2", "ok"},
        {"get time", "ok 30"},
        {"pause at", "error bad arguments"},
        {"pause at -10", "error bad arguments"},
        {"pause 10", "error bad arguments"},
        {"resume now", "error bad arguments"},
        {"pause at 120", "ok"},
        {"obstacle 0 0 -5", "error bad arguments"},
        {"obstacles clear", "ok"},
        {"disc 1 2 3 256 0 0", "error bad arguments"},
        {"scene plaid", "error bad arguments"},
        {"camera fps 0", "error bad arguments"},
        {"camera fps 15", "ok"},
        {"silence maybe", "error bad arguments"},
        {"busy on", "ok"},
        {"drop", "error no client"},
        {"badframe", "error no image stream"},
        {"", "error empty line"},
        {"launch", "error unknown command"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(control.execute(c.line), c.reply) << c.line;
    for (std::size_t i = 0; i < TestControl::MaxObstacles; ++i) {
        ASSERT_EQ(control.execute("obstacle 100 100 10"), "ok");
        ASSERT_EQ(control.execute("disc 100 100 10 1 2 3"), "ok");
    }
    EXPECT_EQ(control.execute("obstacle 100 100 10"), "error too many obstacles");
    EXPECT_EQ(control.execute("disc 100 100 10 1 2 3"), "error too many discs");
    EXPECT_EQ(control.execute("obstacles clear"), "ok");
    EXPECT_EQ(control.execute("obstacle 100 100 10"), "ok");
    EXPECT_TRUE(controls.busy);
    EXPECT_EQ(controls.stepsPerCommand, 2);
    EXPECT_EQ(controls.pauseAtMs, 120);
    EXPECT_FALSE(controls.paused) << "a bad line changes nothing";
    EXPECT_EQ(controls.cameraFps, 15);
    EXPECT_EQ(world.pose().phi, 45.0);
    EXPECT_FALSE(controls.dropRequested);
}

// A test may add 64 discs to whichever scene it chose, the standard scene's three aside; choosing
// a scene, the bars included, starts the count again.
TEST(SimLinkTest, EveryChosenSceneTakesItsOwn64Discs)
{
    World world;
    FloorScene scene;
    LinkControls controls;
    ServerStatus status;
    TestControl control(world, scene, controls, status);
    for (const char* chosen : {"standard", "bars", "track", "blank"}) {
        SCOPED_TRACE(chosen);
        ASSERT_EQ(control.execute(std::string("scene ") + chosen), "ok");
        for (std::size_t i = 0; i < TestControl::MaxDiscs; ++i)
            ASSERT_EQ(control.execute("disc 100 100 10 1 2 3"), "ok") << "disc " << i + 1;
        EXPECT_EQ(control.execute("disc 100 100 10 1 2 3"), "error too many discs");
    }
}

TEST(SimLinkTest, ClientMustGreetFirstAndOnce)
{
    World world;
    std::vector<std::uint8_t> replies;
    std::vector<std::uint8_t> command = tesproto::encodeCommand({});
    tesproto::HelloMessage hello;
    hello.imagePort = 4000;
    std::vector<std::uint8_t> greeting = tesproto::encodeHello(hello);

    ClientProtocol early({false, "x"});
    EXPECT_EQ(early.receive(command.data(), command.size(), world, replies), ClientProtocol::Status::Violation);

    ClientProtocol client({true, "info"});
    ASSERT_EQ(client.receive(greeting.data(), greeting.size(), world, replies), ClientProtocol::Status::Ok);
    EXPECT_EQ(replies.size(),
              2 * tesproto::MessageHeaderSize + tesproto::WelcomePayloadSize + tesproto::InfoFixedSize + 4);
    replies.clear();
    tesproto::CommandMessage c;
    c.sequence = 41;
    c.digitalOutputs = 0x10;
    command = tesproto::encodeCommand(c);
    ASSERT_EQ(client.receive(command.data(), command.size(), world, replies), ClientProtocol::Status::Ok);
    ASSERT_EQ(replies.size(), tesproto::MessageHeaderSize + tesproto::StatePayloadSize);
    tesproto::StateMessage state;
    ASSERT_TRUE(tesproto::decodeState(replies.data() + tesproto::MessageHeaderSize, tesproto::StatePayloadSize, state));
    EXPECT_EQ(state.sequenceEcho, 41u);
    EXPECT_EQ(world.digitalOutputs(), 0x10);
    EXPECT_EQ(client.receive(greeting.data(), greeting.size(), world, replies), ClientProtocol::Status::Violation);
}

// Each command of a batch is answered with the readings at its arrival before the next is applied,
// so that in lock-step the world takes its steps with each command's speeds: the same as applying
// and stepping by hand.
TEST(SimLinkTest, LockStepStepsTheWorldAfterEachAnswer)
{
    tesproto::HelloMessage hello;
    hello.imagePort = 4000;
    const std::vector<std::uint8_t> greeting = tesproto::encodeHello(hello);
    const tesproto::CommandMessage commands[] = {forwardCommand(1, 300.0), forwardCommand(2, -100.0)};
    std::vector<std::uint8_t> batch;
    for (const tesproto::CommandMessage& c : commands) {
        const std::vector<std::uint8_t> bytes = tesproto::encodeCommand(c);
        batch.insert(batch.end(), bytes.begin(), bytes.end());
    }

    World world;
    ClientProtocol client({false, "x"});
    std::vector<std::uint8_t> replies;
    ASSERT_EQ(client.receive(greeting.data(), greeting.size(), world, replies), ClientProtocol::Status::Ok);
    replies.clear();
    client.setAfterEachCommand([&world] {
        for (int step = 0; step < 3; ++step)
            world.step();
    });
    ASSERT_EQ(client.receive(batch.data(), batch.size(), world, replies), ClientProtocol::Status::Ok);

    const std::size_t stateSize = tesproto::MessageHeaderSize + tesproto::StatePayloadSize;
    ASSERT_EQ(replies.size(), 2 * stateSize);
    for (std::uint32_t i = 0; i < 2; ++i) {
        tesproto::StateMessage state;
        ASSERT_TRUE(tesproto::decodeState(replies.data() + i * stateSize + tesproto::MessageHeaderSize,
                                          tesproto::StatePayloadSize, state));
        EXPECT_EQ(state.sequenceEcho, i + 1);
        EXPECT_EQ(state.robotMs, 30 * i) << "answered before the world moves on";
    }
    World byHand;
    for (const tesproto::CommandMessage& c : commands) {
        byHand.applyCommand(c);
        for (int step = 0; step < 3; ++step)
            byHand.step();
    }
    EXPECT_EQ(world.milliseconds(), 60u);
    EXPECT_EQ(world.pose().x, byHand.pose().x);
    EXPECT_NE(world.pose().x, 0.0);
}

TEST(SimLinkTest, ProgramPrintsItsPortsAndAnswers)
{
    SimProcess sim;
    ASSERT_TRUE(sim.running());
    EXPECT_EQ(sim.firstLine(), std::to_string(sim.port())) << "the first line is the robot port alone";
    EXPECT_NE(sim.port(), sim.controlPort());
    SimControl control(sim.controlPort());
    ASSERT_TRUE(control.connected());
    EXPECT_EQ(control.command("get status"), "ok 0 0 0 0");
    EXPECT_EQ(control.command("pose 10 20 30"), "ok");
    EXPECT_EQ(control.values("get pose"), std::vector<double>({10, 20, 30}));
}

// A test process that dies runs no destructors: killed, or ended by a signal as a sanitizer or a
// crash ends it. Its simulator ends all the same, and lets go of its port and of the output it
// shares with the test (ctest waits for that output to close before it moves on).
TEST(SimLinkTest, TheSimulatorEndsWithTheProcessThatStartedIt)
{
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        int out[2], err[2];
        ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(err, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        std::string program = std::string(TESVIEW_BIN_DIR) + "/sim_holder";
        char* argv[] = {program.data(), nullptr};
        pid_t holder = -1;
        ASSERT_EQ(::posix_spawn(&holder, program.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);

        std::string line;
        for (char c; ::read(out[0], &c, 1) == 1 && c != '\n';)
            line += c;
        ::close(out[0]);
        int sim = 0;
        unsigned port = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %u", &sim, &port), 2) << "holder said: " << line;
        const int before = connectTo(std::uint16_t(port));
        EXPECT_GE(before, 0) << "the simulator serves while its starter lives";
        ::close(before);

        ::kill(holder, signal);
        ::waitpid(holder, nullptr, 0);
        pollfd p{err[0], POLLIN, 0};
        char byte;
        const bool released = ::poll(&p, 1, 10000) == 1 && ::read(err[0], &byte, 1) == 0;
        ::close(err[0]);
        if (!released)
            ::kill(sim, SIGKILL); // leave nothing behind when the test fails
        EXPECT_TRUE(released) << "the simulator still holds the output";
        EXPECT_LT(connectTo(std::uint16_t(port)), 0) << "the simulator still holds its port";
    }
}

namespace {

struct ProgramRun
{
    int status = -1; // -1: it did not end by itself within the deadline
    std::string out;
    std::string err;
};

// Runs argv (found on PATH) to its end with its output and errors caught.
ProgramRun runToEnd(std::vector<std::string> argv)
{
    ProgramRun run;
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<char*> args;
    for (std::string& arg : argv)
        args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    const bool spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    std::string* texts[] = {&run.out, &run.err};
    pollfd fds[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    const auto deadline = std::chrono::steady_clock::now() + TestWait::deadline;
    while (spawned && (fds[0].fd >= 0 || fds[1].fd >= 0) && std::chrono::steady_clock::now() < deadline) {
        if (::poll(fds, 2, 100) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            char buffer[4096];
            const ssize_t n = fds[i].revents ? ::read(fds[i].fd, buffer, sizeof buffer) : -1;
            if (n > 0)
                texts[i]->append(buffer, size_t(n));
            else if (n == 0)
                fds[i].fd = -1;
        }
    }
    ::close(out[0]);
    ::close(err[0]);
    if (!spawned)
        return run;
    // Both outputs closed: the program is ending by itself.
    const bool ending = fds[0].fd < 0 && fds[1].fd < 0;
    if (!ending)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (ending && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

std::string simProgram()
{
    return std::string(TESVIEW_BIN_DIR) + "/tesvaron-sim";
}

} // namespace

// Told to watch a process that is not its parent, the simulator would end right after printing its
// ports, and a caller that read them would find the robot gone. It refuses such a parent at start.
TEST(SimLinkTest, AParentThatIsNotTheParentIsRefused)
{
    const pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const pid_t sibling = ::fork();
    if (sibling == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(sibling, 0);
    const struct
    {
        const char* name;
        pid_t parent;
        std::vector<std::string> wrapper;
    } cases[] = {
        {"the first process", 1, {}},
        {"a process that has ended", dead, {}},
        {"the starter's own parent", ::getppid(), {}},
        {"the starter's other child", sibling, {}},
        {"the starter, with timeout between them", ::getpid(), {"timeout", "20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> argv = c.wrapper;
        argv.insert(argv.end(), {simProgram(), "--port", "0", "--parent", std::to_string(c.parent)});
        const ProgramRun run = runToEnd(argv);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "") << "no port for a robot that will not serve";
        EXPECT_NE(run.err.find("tesvaron-sim: --parent " + std::to_string(c.parent)
                               + ": not the parent of this process (its parent is "),
                  std::string::npos)
            << run.err;
    }
    ::kill(sibling, SIGKILL);
    ::waitpid(sibling, nullptr, 0);
}

TEST(SimLinkTest, ARefusedArgumentIsNamedOnStandardError)
{
    const struct
    {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--foo"}, "tesvaron-sim: unknown option '--foo'\n"},
        {{"--port", "70000"}, "tesvaron-sim: --port 70000: not a port number\n"},
        {{"--port", "0", "--control-port", "-1"}, "tesvaron-sim: --control-port -1: not a port number\n"},
        {{"--port"}, "tesvaron-sim: --port: needs a value\n"},
        {{"--fps", "0"}, "tesvaron-sim: --fps 0: not a number of frames from 1 to 100\n"},
        {{"--parent", "12x"}, "tesvaron-sim: --parent 12x: not a process id\n"},
        {{"--parent", "99999999999999999999"}, "tesvaron-sim: --parent 99999999999999999999: not a process id\n"},
        {{"--bind", "localhost"}, "tesvaron-sim: --bind localhost: not an IPv4 address\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        std::vector<std::string> argv{simProgram()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ProgramRun run = runToEnd(argv);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(c.named, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("usage: tesvaron-sim"), std::string::npos) << "the usage follows the reason";
    }
    const ProgramRun help = runToEnd({simProgram(), "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: tesvaron-sim", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
}

// The robot serves one client: a connection that never greets must not keep it from others.
TEST(SimLinkTest, ConnectionWithoutHelloLosesTheRobot)
{
    SimProcess sim;
    ASSERT_TRUE(sim.running());
    int idle = connectTo(sim.port());
    ASSERT_GE(idle, 0);
    int early = connectTo(sim.port());
    EXPECT_EQ(answerToHello(early, 2000), int(tesproto::MessageType::Busy)) << "the idle connection holds the robot";
    ::close(early);
    EXPECT_TRUE(closedWithin(idle, 5000)) << "the idle connection is let go within a few seconds";
    int client = connectTo(sim.port());
    EXPECT_EQ(answerToHello(client, 2000), int(tesproto::MessageType::Welcome));
    ::close(client);
    ::close(idle);
}

// Answers pile up for a test-control client that sends but never reads; the simulator lets it go
// instead of buffering without end.
TEST(SimLinkTest, ControlClientThatDoesNotReadIsLetGo)
{
    SimProcess sim;
    ASSERT_TRUE(sim.running());
    int fd = connectTo(sim.controlPort(), 4096);
    ASSERT_GE(fd, 0);
    std::string lines;
    for (int i = 0; i < 1000; ++i)
        lines += "get status\n";
    std::size_t sent = 0;
    auto deadline = std::chrono::steady_clock::now() + TestWait::patience;
    while (std::chrono::steady_clock::now() < deadline && sent < (std::size_t(256) << 20)) {
        ssize_t n = ::send(fd, lines.data(), lines.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN)
            break; // the simulator closed the connection
        if (n > 0)
            sent += std::size_t(n);
        else
            ::poll(nullptr, 0, 1);
    }
    EXPECT_LT(std::chrono::steady_clock::now(), deadline) << sent << " bytes sent without being let go";
    ::close(fd);
    SimControl control(sim.controlPort());
    EXPECT_EQ(control.command("get status"), "ok 0 0 0 0") << "other control clients are still served";
}

namespace {

// CPU time the process has used so far, in clock ticks.
long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::stol(field);
        if (i == 15)
            system = std::stol(field);
    }
    return user + system;
}

} // namespace

// Control clients beyond the cap are closed as they come; the first ones keep their answers.
TEST(SimLinkTest, ControlClientsAreCapped)
{
    SimProcess sim;
    ASSERT_TRUE(sim.running());
    SimControl first(sim.controlPort());
    ASSERT_EQ(first.command("get status"), "ok 0 0 0 0");
    std::vector<int> more;
    for (int i = 0; i < 40; ++i)
        more.push_back(connectTo(sim.controlPort()));
    EXPECT_TRUE(closedWithin(more.back(), 5000)) << "a client beyond the cap is closed";
    EXPECT_EQ(first.command("get status"), "ok 0 0 0 0");
    for (int fd : more)
        ::close(fd);
}

// Without descriptors left, connections wait in the backlog: the simulator neither spins nor stops
// serving the clients it has, and takes the waiting ones once descriptors are free again.
TEST(SimLinkTest, RunningOutOfDescriptorsIsSurvived)
{
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers' runtime in the simulator opens descriptors of its own (its type checks
    // read the process's maps) and reports a fault when none is left.
    GTEST_SKIP() << "the sanitizer runtime needs descriptors of its own";
#endif
    SimProcess sim(4);
    ASSERT_TRUE(sim.running());
    std::vector<std::unique_ptr<SimControl>> clients;
    for (int i = 0; i < 8; ++i)
        clients.push_back(std::make_unique<SimControl>(sim.controlPort()));
    ASSERT_EQ(clients.front()->command("get status"), "ok 0 0 0 0");
    EXPECT_EQ(clients.back()->command("get status", 300), "") << "the last clients wait unaccepted";

    const long before = cpuTicks(sim.pid());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(clients.front()->command("pose 10 20 30"), "ok");
    ::poll(nullptr, 0, 1000);
    const long used = cpuTicks(sim.pid()) - before;
    EXPECT_LT(used, ::sysconf(_SC_CLK_TCK) / 2) << "the simulator spins on its listener";

    clients.erase(clients.begin(), clients.begin() + 4);
    EXPECT_EQ(clients.back()->command("get status", 5000), "ok 0 0 0 0");
}

namespace {

// The robot's client over a plain socket: it greets, sends commands and reads the robot's messages.
class RawClient
{
public:
    explicit RawClient(std::uint16_t port) : _fd(connectTo(port)) {}
    ~RawClient()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // False when the robot does not welcome the client.
    bool greet()
    {
        tesproto::HelloMessage hello;
        hello.imagePort = 1; // no image stream
        tesproto::MessageType type{};
        std::vector<std::uint8_t> payload;
        return send(tesproto::encodeHello(hello)) && next(type, payload) && type == tesproto::MessageType::Welcome;
    }
    bool send(const tesproto::CommandMessage& command) { return send(tesproto::encodeCommand(command)); }
    // The next STATE, an answer or a heartbeat; false when none comes within five seconds.
    bool nextState(tesproto::StateMessage& state)
    {
        tesproto::MessageType type{};
        std::vector<std::uint8_t> payload;
        while (next(type, payload)) {
            if (type == tesproto::MessageType::State)
                return tesproto::decodeState(payload.data(), payload.size(), state);
        }
        return false;
    }

private:
    bool send(const std::vector<std::uint8_t>& bytes)
    {
        return _fd >= 0 && ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    bool next(tesproto::MessageType& type, std::vector<std::uint8_t>& payload)
    {
        const auto deadline = std::chrono::steady_clock::now() + TestWait::patience;
        while (_messages.empty()) {
            if (std::chrono::steady_clock::now() > deadline || !receive())
                return false;
        }
        type = _messages.front().first;
        payload = std::move(_messages.front().second);
        _messages.pop_front();
        return true;
    }
    // Takes in what arrives within 100 ms; false when the connection broke or ended, or the bytes
    // break the protocol.
    bool receive()
    {
        pollfd p{_fd, POLLIN, 0};
        if (::poll(&p, 1, 100) != 1)
            return true;
        std::uint8_t buffer[4096];
        const ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
        return n > 0
            && _assembler.feed(buffer, std::size_t(n),
                               [this](tesproto::MessageType t, const std::uint8_t* data, std::size_t size) {
                                   _messages.push_back({t, {data, data + size}});
                                   return true;
                               });
    }

    int _fd;
    tesproto::MessageAssembler _assembler;
    std::deque<std::pair<tesproto::MessageType, std::vector<std::uint8_t>>> _messages;
};

} // namespace

// In lock-step the robot's clock moves with commands only: heartbeats find it where the last
// command left it, each answer carries the time the command came, and "lockstep off" gives the
// world back to the wall clock. While the world stands still the simulator does not spin. Told to
// pause at a time, the world holds there in either mode.
TEST(SimLinkTest, LockStepMovesTheClockWithCommandsOnly)
{
    SimProcess sim;
    ASSERT_TRUE(sim.running());
    SimControl control(sim.controlPort());
    ASSERT_EQ(control.command("lockstep 2"), "ok");
    const double start = control.values("get time").at(0);
    RawClient robot(sim.port());
    ASSERT_TRUE(robot.greet());

    const auto wallBefore = std::chrono::steady_clock::now();
    const long cpuBefore = cpuTicks(sim.pid());
    tesproto::StateMessage state;
    for (int beat = 0; beat < 5; ++beat) {
        ASSERT_TRUE(robot.nextState(state));
        EXPECT_EQ(state.robotMs, start) << "heartbeat " << beat;
    }
    const double wallTicks = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count()
        * double(::sysconf(_SC_CLK_TCK));
    EXPECT_LT(double(cpuTicks(sim.pid()) - cpuBefore), wallTicks / 2) << "the simulator spins between commands";

    std::uint32_t sequence = 0;
    // Sends a command and waits for its answer; the robot's clock in that answer.
    const auto exchange = [&] {
        const std::uint32_t n = ++sequence;
        tesproto::StateMessage answer;
        if (!robot.send(forwardCommand(n, 200.0)))
            return -1.0;
        do {
            if (!robot.nextState(answer))
                return -1.0;
        } while (answer.sequenceEcho != n);
        return double(answer.robotMs);
    };
    for (int n = 0; n < 50; ++n)
        EXPECT_EQ(exchange(), start + 20.0 * n) << "command " << n + 1;
    EXPECT_EQ(control.values("get time"), std::vector<double>{start + 1000.0});
    EXPECT_GT(control.values("get pose").at(0), 150.0);

    // Told to pause at a time, the world holds there; commands are still answered.
    ASSERT_EQ(control.command("pause at " + std::to_string(int(start) + 1100)), "ok");
    for (int n = 0; n < 10; ++n)
        EXPECT_GE(exchange(), start + 1000.0);
    EXPECT_EQ(control.values("get time"), std::vector<double>{start + 1100.0});
    // Reading that time, a test finds the world paused already: released, it goes on at once.
    ASSERT_EQ(control.command("pause at " + std::to_string(int(start) + 1200)), "ok");
    ASSERT_EQ(control.command("resume"), "ok");
    for (int n = 0; n < 5; ++n)
        exchange();
    EXPECT_EQ(control.values("get time"), std::vector<double>{start + 1200.0});
    ASSERT_EQ(control.command("resume"), "ok");
    EXPECT_EQ(exchange(), start + 1200.0);
    EXPECT_EQ(control.values("get time"), std::vector<double>{start + 1220.0});

    // On the wall clock as well.
    ASSERT_EQ(control.command("lockstep off"), "ok");
    ASSERT_EQ(control.command("pause at " + std::to_string(int(start) + 1300)), "ok");
    EXPECT_TRUE(TestWait::waitFor([&] { return control.values("get time").at(0) >= start + 1300.0; }));
    EXPECT_EQ(control.values("get time"), std::vector<double>{start + 1300.0});
}
