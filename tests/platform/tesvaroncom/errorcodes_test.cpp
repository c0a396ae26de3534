// Each error code provoked for real, against a simulator process.
#include "linkfixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Events = std::vector<std::string>;

// A loopback port with nothing listening on it.
std::uint16_t closedPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
}

} // namespace

class ErrorCodesTest : public LinkFixture
{
protected:
    // Waits for the attempt or link to end and checks what was reported, and on which thread.
    void expectEnded(const Events& expected)
    {
        const std::string& last = expected.back();
        ASSERT_TRUE(_callbacks->waitFor(last)) << "waiting for " << last;
        ASSERT_TRUE(waitUntil([&] { return _com->state() == 0; }));
        EXPECT_EQ(_callbacks->events(), expected);
        EXPECT_TRUE(_callbacks->ranOnlyOff(std::this_thread::get_id()));
        EXPECT_FALSE(_com->isConnected());
    }

    void connectTo(const std::string& host)
    {
        ASSERT_TRUE(_com->connectToHost(host.c_str()));
    }
};

TEST_F(ErrorCodesTest, NoServerIsRefused)
{
    connectTo("127.0.0.1:" + std::to_string(closedPort()));
    expectEnded({"error 1"});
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
    ASSERT_TRUE(waitUntil([&] { return second.state() == 0; }));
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
{
};

TEST_P(LinkFailureTest, ErrorThenClose)
{
    const LinkFailure& failure = GetParam();
    _com->setTimeout(300);
    connect();
    ASSERT_TRUE(_callbacks->waitFor("info"));
    if (failure.needsImageStream) {
        ASSERT_TRUE(waitUntil([&] { return sim("get status").at(1) == 1.0; })) << "image stream open";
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
