// Each error code provoked for real, against a simulator process or a fake robot.
#include "fakerobot.h"
#include "linkfixture.h"

#include "messageframing.h"
#include "statemessage.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Events = std::vector<std::string>;
using namespace std::chrono_literals;

} // namespace

class ErrorCodesTest : public LinkFixture
{
protected:
    // Waits for the attempt or link to end and checks what was reported, and on which thread.
    void expectEnded(const Events& expected)
    {
        const std::string& last = expected.back();
        ASSERT_TRUE(_callbacks->waitFor(last)) << "waiting for " << last;
        ASSERT_TRUE(TestWait::waitFor([&] { return _com->state() == 0; }));
        EXPECT_EQ(_callbacks->events(), expected);
        EXPECT_TRUE(_callbacks->ranOnlyOff(std::this_thread::get_id()));
        EXPECT_FALSE(_com->isConnected());
    }

    void connectTo(const std::string& host) { ASSERT_TRUE(_com->connectToHost(host.c_str())); }
};

// Whatever keeps the robot from taking the call is a refusal to the user: nothing listening, a
// connection that cannot be made in time, or a peer that is no robot.
TEST_F(ErrorCodesTest, AttemptsThatReachNoRobotAreRefused)
{
    _com->setTimeout(300);
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<FakeRobot>()> peer; // null: nothing listens
        bool queueFull = false;                           // a waiting connection fills the peer's accept queue first
    };
    const Case cases[] = {
        {"nothing listens", nullptr},
        {"hangs up at once", [] { return std::make_unique<FakeRobot>([](FakeRobot&, int) {}); }},
        {"answers as a web server",
         [] {
             return std::make_unique<FakeRobot>([](FakeRobot& robot, int c) {
                 if (robot.readHello(c))
                     FakeRobot::sendAll(c, {'H', 'T', 'T', 'P', '/', '1', '.', '1', ' ', '4', '0', '0', '\r', '\n'});
             });
         }},
        {"accepts no connection", [] { return std::make_unique<FakeRobot>(nullptr, 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _callbacks->clear();
        std::unique_ptr<FakeRobot> peer = c.peer ? c.peer() : nullptr;
        std::string address = peer ? peer->address() : "127.0.0.1:" + std::to_string(LinkFixture::unusedPort());
        int waiting = -1;
        if (c.queueFull) {
            waiting = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            addr.sin_port = htons(static_cast<std::uint16_t>(std::stoi(address.substr(address.find(':') + 1))));
            ASSERT_EQ(::connect(waiting, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        }
        connectTo(address);
        expectEnded({"error 1"});
        if (waiting >= 0)
            ::close(waiting);
    }
}

// A robot that sends a byte now and then but never a whole message is as good as silent.
TEST_F(ErrorCodesTest, TricklingRobotIsSilent)
{
    FakeRobot robot([](FakeRobot& r, int c) {
        if (!r.readHello(c) || !FakeRobot::welcome(c))
            return;
        std::vector<std::uint8_t> state = tesproto::encodeState({});
        for (std::size_t i = 0; !r.stopping(); i = (i + 1) % state.size()) {
            if (!FakeRobot::sendAll(c, {state[i]}))
                return;
            r.pause(50);
        }
    });
    const unsigned timeout = 300;
    _com->setTimeout(timeout);
    connectTo(robot.address());
    ASSERT_TRUE(_callbacks->waitFor("connected"));
    // The robot trickles on for as long as the link lasts: only a link that takes no trickle for
    // a sign of life ends it.
    ASSERT_TRUE(_callbacks->waitFor("error 6"));
    expectEnded({"connected", "info", "error 6", "closed"});
}

TEST_F(ErrorCodesTest, UnknownOrEmptyHostFailsTheLookup)
{
    for (const char* host : {"nonexistent-robot.invalid", "", "127.0.0.1:99999"}) {
        _callbacks->clear();
        connectTo(host);
        expectEnded({"error 9"});
    }
}

TEST_F(ErrorCodesTest, SecondClientFindsTheRobotInUse)
{
    connect();
    TesvaronCom second;
    second.setImagePort(0);
    CallbackRecorder secondCallbacks(second);
    ASSERT_TRUE(second.connectToHost(_sim->address().c_str()));
    ASSERT_TRUE(secondCallbacks.waitFor("error 7"));
    ASSERT_TRUE(TestWait::waitFor([&] { return second.state() == 0; }));
    EXPECT_EQ(secondCallbacks.events(), Events({"error 7"}));
    EXPECT_TRUE(_com->isConnected()) << "the first client keeps the robot";

    _com->close();
    ASSERT_TRUE(_callbacks->waitFor("closed"));
    secondCallbacks.clear();
    ASSERT_TRUE(second.connectToHost(_sim->address().c_str(), false));
    EXPECT_TRUE(second.isConnected()) << "the robot is free again";
    second.close();
}

TEST_F(ErrorCodesTest, BusyRobotIsInUse)
{
    simOk("busy on");
    connectTo(_sim->address());
    expectEnded({"error 7"});
}

// Ways an established link ends badly: the error, then the close.
struct LinkFailure
{
    const char* command; // to the simulator
    int code;
    bool needsImageStream;
};

void PrintTo(const LinkFailure& failure, std::ostream* out)
{
    *out << '"' << failure.command << '"';
}

class LinkFailureTest : public ErrorCodesTest, public ::testing::WithParamInterface<LinkFailure>
{};

TEST_P(LinkFailureTest, ErrorThenClose)
{
    const LinkFailure& failure = GetParam();
    _com->setTimeout(300);
    connect();
    ASSERT_TRUE(_callbacks->waitFor("info"));
    if (failure.needsImageStream) {
        ASSERT_TRUE(TestWait::waitFor([&] { return sim("get status").at(1) == 1.0; })) << "image stream open";
    }
    simOk(failure.command);
    expectEnded({"connected", "info", "error " + std::to_string(failure.code), "closed"});
}

INSTANTIATE_TEST_SUITE_P(Robot, LinkFailureTest,
                         ::testing::Values(LinkFailure{"silence on", 6, false}, // robot silent over timeout()
                                           LinkFailure{"drop", 3, false},       // link reset
                                           LinkFailure{"garbage", 3, false},    // malformed message
                                           LinkFailure{"badframe", 3, true}),   // frame of an unsupported size
                         [](const auto& info) {
                             std::string name = info.param.command;
                             return name.substr(0, name.find(' '));
                         });

TEST_F(ErrorCodesTest, ImagePortInUseCannotBeBound)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    _com->setImagePort(ntohs(addr.sin_port));
    connectTo(_sim->address());
    expectEnded({"error 5"});
    ::close(fd);
    EXPECT_EQ(sim("get status").at(0), 0.0) << "the robot never saw a client";
}

TEST_F(ErrorCodesTest, CloseEndsLinkOnceAndAllowsANewOne)
{
    connect();
    ASSERT_TRUE(_callbacks->waitFor("info"));
    _com->close();
    EXPECT_EQ(_com->state(), 0);
    EXPECT_EQ(_callbacks->events(), Events({"connected", "info", "closed"}));
    _com->close();
    EXPECT_EQ(_callbacks->events().size(), 3u) << "a second close reports nothing";
    _callbacks->clear();
    connect();
    EXPECT_TRUE(_com->update());
}
