/*
 * Each test starts a fresh simulator process, opens its control channel and wraps an unconnected
 * library in a callback recorder. A test then calls connect(), and afterwards either lets the
 * library exchange by itself or drives each exchange through exchangeUntil(). The pieces depend on
 * one another, so they are built and released in a fixed order.
 */
#include "linkfixture.h"

#include <QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

void LinkFixture::SetUp()
{
    _sim = std::make_unique<SimProcess>();
    ASSERT_TRUE(_sim->running());
    _control = std::make_unique<SimControl>(_sim->controlPort());
    ASSERT_TRUE(_control->connected());
    _com = std::make_unique<TesvaronCom>();
    _com->setImagePort(0);
    _callbacks = std::make_unique<CallbackRecorder>(*_com);
}

void LinkFixture::TearDown()
{
    _com.reset(); // closes and joins the library's thread before the recorder goes
    _callbacks.reset();
    _control.reset();
    _sim.reset();
}

void LinkFixture::connect(bool driven)
{
    if (driven)
        _com->stopAsyncCommunication();
    ASSERT_TRUE(_com->init(true));
    ASSERT_TRUE(_com->connectToHost(_sim->address().c_str(), false));
    ASSERT_TRUE(_callbacks->waitFor("connected")) << ::testing::PrintToString(_callbacks->events());
    ASSERT_TRUE(_com->isConnected());
}

bool LinkFixture::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    return QTest::qWaitFor(condition, int(limit.count()));
}

bool LinkFixture::exchangeUntil(const std::function<bool()>& condition)
{
    return waitUntil([&] {
        _com->update();
        return condition();
    });
}

std::uint16_t LinkFixture::unusedPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // The port stays 0 from the zeroed struct, so bind lets the system pick a free one, which
    // getsockname reads back.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
}
