#include "cameracenter.h"
#include "comcenter.h"
#include "support/simcontrol.h"
#include "support/simprocess.h"
#include "support/statefixture.h"
#include "support/waitfor.h"
#include "tesvaroncom.h"

#include "core/customevents.h"
#include "core/tesview.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;
using TestWait::waitFor;

// Counts the information-record events the connection centre receives: the centre handles each as
// it arrives, so once counted it has been handled.
class InfoEventCounter : public QObject
{
public:
    explicit InfoEventCounter(QObject* centre) { centre->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == TesViewEvent::qtType(TesViewEvent::ComCenterTesvaronInfo);
        return false;
    }
    int count = 0;
};

class ComCenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.running());
        com = std::make_unique<ComCenter>();
        com->setImagePort(0); // any free port: other tests run beside this one
        RobotExchange::install(com.get());
        State::initStateProcessor();
    }
    void TearDown() override
    {
        State::stopAll();
        State::kill();
        RobotExchange::install(nullptr);
        com.reset();
    }
    bool connect()
    {
        com->setHostname(QString::fromStdString(sim.address()));
        QSignalSpy connected(com.get(), &ComCenter::connected);
        com->establishConnection();
        return waitFor([&] { return connected.count() == 1; });
    }

    SimProcess sim;
    std::unique_ptr<ComCenter> com;
};

TEST_F(ComCenterTest, ConnectingMovesTheHostToTheFrontAndCounts)
{
    com->addHostname("10.1.1.1");
    com->addHostname(QString::fromStdString(sim.address()));
    com->addHostname("10.2.2.2");
    QSignalSpy connecting(com.get(), &ComCenter::connecting);
    QSignalSpy lists(com.get(), &ComCenter::hostnameListChanged);
    ASSERT_TRUE(connect());
    EXPECT_EQ(connecting.count(), 1);
    EXPECT_EQ(com->connectCount(), 1);
    EXPECT_EQ(com->hostnameList(), QStringList({QString::fromStdString(sim.address()), "10.2.2.2", "10.1.1.1"}));
    EXPECT_EQ(lists.count(), 1);
    com->establishConnection(); // a connection exists: nothing happens
    EXPECT_EQ(connecting.count(), 1);
    QSignalSpy closed(com.get(), &ComCenter::connectionClosed);
    com->closeConnection();
    EXPECT_TRUE(waitFor([&] { return closed.count() == 1; }));
    EXPECT_FALSE(com->isConnected());
}

TEST_F(ComCenterTest, RunningProgramsDriveTheExchange)
{
    ASSERT_TRUE(connect());
    EXPECT_TRUE(com->com()->isAsyncCommunication()); // connected while no program runs
    StateFixture f;
    ProbeBlock* p = f.add("p", {60, 60});
    f.state->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return p->steps >= 5 && !com->com()->isAsyncCommunication(); }));
    f.state->stop();
    EXPECT_TRUE(waitFor([&] { return com->com()->isAsyncCommunication(); }));
    EXPECT_GT(TesView::serdFrequency.load(), 0u);
}

TEST_F(ComCenterTest, ErrorsBecomeSignals)
{
    com->setHostname("127.0.0.1:1");
    QSignalSpy errors(com.get(), &ComCenter::error);
    com->establishConnection();
    ASSERT_TRUE(waitFor([&] { return errors.count() == 1; }));
    EXPECT_EQ(errors.first().first().toInt(), 1);
    com->clearHostnamelist();
    EXPECT_TRUE(com->hostname().isNull());
    EXPECT_TRUE(com->hostnameList().isEmpty());
}

// With auto-reconnect a broken link is made again instead of being reported.
TEST_F(ComCenterTest, AutoReconnectMakesTheLinkAgain)
{
    ASSERT_TRUE(connect());
    com->setAutoReconnect(true);
    QSignalSpy connected(com.get(), &ComCenter::connected);
    QSignalSpy errors(com.get(), &ComCenter::error);
    QSignalSpy closed(com.get(), &ComCenter::connectionClosed);
    SimControl control(sim.controlPort());
    ASSERT_EQ(control.command("drop"), "ok");
    ASSERT_TRUE(waitFor([&] { return connected.count() == 1; }));
    // Nothing marks the moment after which a late report of the drop could no longer come.
    EXPECT_TRUE(TestWait::holdsFor([&] { return errors.count() + closed.count() == 0; }, 100ms))
        << "the new link stays quiet";
    EXPECT_EQ(com->connectCount(), 2);
    EXPECT_TRUE(com->isConnected());
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(ComCenterTest, OnlyAPassiveRobotIsAnnounced)
{
    QSignalSpy passive(com.get(), &ComCenter::passiveMode);
    InfoEventCounter infos(com.get());
    ASSERT_TRUE(connect());
    // The robot's information record arrives after the connection.
    ASSERT_TRUE(waitFor([&] { return infos.count > 0; }));
    EXPECT_EQ(passive.count(), 0);
    SimControl control(sim.controlPort());
    ASSERT_EQ(control.command("passive on"), "ok");
    EXPECT_TRUE(waitFor([&] { return passive.count() == 1; }));
}

TEST_F(ComCenterTest, FramesAreAskedForWhileACameraFormatIsRegistered)
{
    CameraCenter camera;
    TesView::cameraCenter = &camera;
    const auto forget = qScopeGuard([] { TesView::cameraCenter = nullptr; });
    ASSERT_TRUE(connect());
    SimControl control(sim.controlPort());
    const auto framesSent = [&] { return control.values("get status").at(3); };
    // The link exchanges as a running program makes it. Frames come at the camera's rate, not
    // with an exchange, so no later event shows that one could have come: a short look has to do.
    const auto holdsWhileExchanging = [&](auto cond) {
        return TestWait::holdsFor(
            [&] {
                com->update();
                return cond();
            },
            300ms);
    };
    EXPECT_TRUE(holdsWhileExchanging([&] { return framesSent() == 0.0; })) << "no format is registered";
    camera.registerColorFormat(ColorFormat_t::HSV);
    EXPECT_TRUE(waitFor([&] {
        com->update();
        return framesSent() > 2;
    }));
    camera.unregisterColorFormat(ColorFormat_t::HSV);
    // An output set with the exchange that ends the request: once it has reached the robot, so has
    // the end of the request.
    com->com()->setDigitalOutput("DO1", true);
    ASSERT_TRUE(waitFor([&] {
        com->update();
        return control.values("get outputs").at(0) == 2.0;
    }));
    const double stopped = framesSent();
    EXPECT_TRUE(holdsWhileExchanging([&] { return framesSent() == stopped; }));
}

namespace {

// Waits for a new image on a thread of its own. A wait still pending when the object goes is
// cancelled, so that a wait that did not end as it should fails its test instead of hanging it.
class ImageWait
{
public:
    explicit ImageWait(ComCenter& com) : m_com(com)
    {
        m_thread = std::thread([this] {
            m_started = true;
            m_com.awaitNewImage();
            m_ended = true;
        });
    }
    ~ImageWait()
    {
        // Only a pending wait: a cancel with none pending would end the next wait at once.
        if (!m_ended)
            m_com.cancelImageWait();
        m_thread.join();
    }
    bool started() const { return m_started; }
    bool ended() const { return m_ended; }

private:
    ComCenter& m_com;
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_ended{false};
    std::thread m_thread;
};

} // namespace

TEST_F(ComCenterTest, ImageWaitEndsWithoutAConnectionAndOnTheStopEvent)
{
    {
        const ImageWait unconnected(*com);
        EXPECT_TRUE(waitFor([&] { return unconnected.ended(); })) << "not connected: the wait ends of itself";
    }
    ASSERT_TRUE(connect());
    const ImageWait connected(*com);
    ASSERT_TRUE(waitFor([&] { return connected.started(); }));
    QCoreApplication::postEvent(com.get(), new StateProcessorStopEvent);
    EXPECT_TRUE(waitFor([&] { return connected.ended(); })) << "the stop event ends the wait";
}

// Every connection puts its address in front of the list, as the library's callback reports it.
// A new free port on each start makes a new address each time: the list keeps the newest twenty,
// each once, however many starts there were.
namespace {

// Lists as one line, so that a failure shows them.
std::string joined(const QStringList& list)
{
    return list.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST(ComCenterHostList, KeepsTheNewestTwentyAddressesEachOnce)
{
    ComCenter com;
    QSignalSpy lists(&com, &ComCenter::hostnameListChanged);
    const auto address = [](int port) { return QStringLiteral("127.0.0.1:%1").arg(port); };
    const auto connectTo = [&](int port) {
        com.setHostname(address(port));
        ComCenterConnectedEvent connected;
        QCoreApplication::sendEvent(&com, &connected);
    };
    for (int port = 40000; port < 40030; ++port)
        connectTo(port);
    QStringList expected;
    for (int port = 40029; port >= 40010; --port)
        expected.append(address(port));
    EXPECT_EQ(joined(com.hostnameList()), joined(expected));

    connectTo(40015);
    expected.move(expected.indexOf(address(40015)), 0);
    EXPECT_EQ(joined(com.hostnameList()), joined(expected)) << "an address used again moves to the front";
    EXPECT_EQ(joined(lists.last().first().toStringList()), joined(expected));

    // The list handed over from the settings file keeps the same bound.
    com.addHostname(address(40020));
    com.addHostname(QStringLiteral("robot-b"));
    expected.move(expected.indexOf(address(40020)), 0);
    expected.prepend(QStringLiteral("robot-b"));
    expected.removeLast();
    EXPECT_EQ(joined(com.hostnameList()), joined(expected));
}
