// The Extras and Help entries that talk to the robot, against the simulator.
#include "comcenter.h"
#include "extrasmenu.h"
#include "helpmenu.h"
#include "infodialog.h"
#include "simcontrol.h"
#include "simprocess.h"
#include "tesvaroncom.h"
#include "windowfixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

namespace {

class RobotMenuTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.running());
        com = std::make_unique<ComCenter>();
        com->setImagePort(0);
        TesView::comCenter = com.get();
        WindowFixture::SetUp();
        com->setHostname(QString::fromStdString(sim.address()));
        QSignalSpy connected(com.get(), &ComCenter::connected);
        com->establishConnection();
        ASSERT_TRUE(waitFor([&] { return connected.count() == 1; }));
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        TesView::comCenter = nullptr;
        com.reset();
    }
    template <typename Cond>
    static bool waitFor(Cond cond, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!cond() && t.elapsed() < ms)
            QTest::qWait(10);
        return cond();
    }
    template <typename T>
    T* menu() const
    {
        for (QAction* a : window->menuBar()->actions()) {
            if (auto* m = qobject_cast<T*>(a->menu()))
                return m;
        }
        return nullptr;
    }
    double shutdownRequested() { return control.values("get status").at(2); }
    QString robotMessage() const { return QString::fromStdString(com->com()->tesvaronInfo().message()); }

    SimProcess sim;
    SimControl control{sim.controlPort()};
    std::unique_ptr<ComCenter> com;
};

} // namespace

TEST_F(RobotMenuTest, ShutdownAsksFirstAndCancelSendsNothing)
{
    ExtrasMenu* extras = menu<ExtrasMenu>();
    extras->aboutToShow_Slot();
    EXPECT_TRUE(extras->shutdownAction()->isEnabled());
    QString question;
    answerNextModal([&](QWidget* box) {
        question = static_cast<QMessageBox*>(box)->text();
        box->close(); // the window's close button: Cancel
    });
    extras->shutdown_Slot();
    EXPECT_EQ(question, "Do you realy want to shutdown Tesvaron?");
    QTest::qWait(300);
    EXPECT_EQ(shutdownRequested(), 0.0);

    answerNextModal([](QWidget* box) { clickButton(box, "Yes"); });
    extras->shutdown_Slot();
    EXPECT_TRUE(waitFor([&] { return shutdownRequested() == 1.0; }));
}

TEST_F(RobotMenuTest, InfoOnceConnectedShowsWhatTheRobotTells)
{
    HelpMenu* help = menu<HelpMenu>();
    help->aboutToShow_Slot();
    EXPECT_TRUE(help->infoAction()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return robotMessage().startsWith("iod:"); }));
    InfoDialog table(window.get());
    EXPECT_EQ(table.findChildren<QLabel*>().size(), 11); // five rows of two and the camera

    ASSERT_EQ(control.command("info plain"), "ok");
    ASSERT_TRUE(waitFor([&] { return !robotMessage().startsWith("iod:"); }));
    InfoDialog plain(window.get());
    ASSERT_EQ(plain.findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(plain.findChildren<QLabel*>().first()->text(), robotMessage());

    ASSERT_EQ(control.command("info unavailable"), "ok");
    ASSERT_TRUE(waitFor([&] { return robotMessage() == "not available"; }));
    InfoDialog unknown(window.get());
    EXPECT_EQ(unknown.findChildren<QLabel*>().last()->text(), "Info on camera not available.");

    com->closeConnection();
    ASSERT_TRUE(waitFor([&] { return !com->isConnected(); }));
    help->aboutToShow_Slot();
    EXPECT_TRUE(help->infoAction()->isEnabled()); // once connected, for the rest of the run
}

namespace {

// The status bar's own text (the rates sit in a display of their own).
QString statusText(MainWindow& window)
{
    for (QLabel* label : window.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!label->text().isEmpty())
            return label->text();
    }
    return {};
}

// A link that ends through an error: the simulator falls silent or drops the link, or the library
// reports a failed write (which the simulator cannot cause, so the test reports it for the
// library). The close that follows keeps the reason in view, and the Extras menu no longer offers
// the robot's shutdown.
struct LinkEnd
{
    const char* how;
    const char* simulatorCommand; // null: the error is reported for the library
    int code;
    const char* reason;
};

void PrintTo(const LinkEnd& end, std::ostream* out)
{
    *out << end.how;
}

class LinkEndTest : public RobotMenuTest, public ::testing::WithParamInterface<LinkEnd>
{};

} // namespace

TEST_P(LinkEndTest, TheStatusBarSaysWhyTheLinkClosed)
{
    const LinkEnd& end = GetParam();
    ExtrasMenu* extras = menu<ExtrasMenu>();
    ASSERT_TRUE(waitFor([&] { return statusText(*window).startsWith("Connected to"); }));
    if (end.simulatorCommand)
        ASSERT_EQ(control.command(end.simulatorCommand), "ok");
    else
        emit com->error(end.code);
    const QString expected = QString("Connection to %1 closed: %2").arg(com->hostname(), end.reason);
    EXPECT_TRUE(waitFor([&] { return statusText(*window) == expected; }, 15000)) << statusText(*window).toStdString();
    EXPECT_FALSE(com->isConnected());
    QTest::qWait(300);
    EXPECT_EQ(statusText(*window), expected) << "nothing took the reason away";
    extras->aboutToShow_Slot();
    EXPECT_FALSE(extras->shutdownAction()->isEnabled());
    ASSERT_EQ(control.command("silence off"), "ok");

    // A close that no error caused says only that.
    QSignalSpy connected(com.get(), &ComCenter::connected);
    com->establishConnection();
    ASSERT_TRUE(waitFor([&] { return connected.count() == 1; }));
    window->closeConnection();
    EXPECT_TRUE(waitFor([&] { return statusText(*window) == QString("Connection to %1 closed.").arg(com->hostname()); }));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, LinkEndTest,
    ::testing::Values(
        LinkEnd{"SilentRobot", "silence on", 6, "Tesvaron has not been sending anything for more than 2000 milliseconds."},
        LinkEnd{"DroppedLink", "drop", 3, "Reading from socket failed."},
        LinkEnd{"FailedWrite", nullptr, 2, "Writing to socket failed."}),
    [](const auto& info) { return std::string(info.param.how); });
