// The Extras and Help entries that talk to the robot, against the simulator.
#include "comcenter.h"
#include "support/simcontrol.h"
#include "support/simprocess.h"
#include "support/waitfor.h"
#include "support/windowfixture.h"
#include "tesvaroncom.h"
#include "wifistatus.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

using namespace std::chrono_literals;
using TestWait::waitFor;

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
        showWindow();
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
    // A click on the tool bar's link button while the link is up: a person closes the link.
    void closeLinkByButton()
    {
        WifiStatus* link = window->toolbar()->wifiStatus();
        ASSERT_TRUE(link->isChecked()) << "the button shows the link";
        QTest::mouseClick(link, Qt::LeftButton);
    }
    double shutdownRequested() { return control.values("get status").at(2); }
    QString robotMessage() const { return QString::fromStdString(com->com()->tesvaronInfo().message()); }
    // Whether the Extras menu, opened, offers the robot's shutdown.
    bool shutdownOffered()
    {
        QMenu* extras = openMenu({"Extras"});
        const bool offered = extras && findEntry(extras->actions(), "Shutdown Tesvaron")->isEnabled();
        closeMenu(extras);
        return offered;
    }
    // Opens Help > Info and returns the texts of the dialog's labels, closing it with Escape.
    QStringList infoShown()
    {
        QStringList texts;
        answerNextModal([&texts](QWidget* dialog) {
            for (QLabel* label : dialog->findChildren<QLabel*>())
                texts << label->text();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        chooseEntry({"Help"}, "Info");
        return texts;
    }

    SimProcess sim;
    SimControl control{sim.controlPort()};
    std::unique_ptr<ComCenter> com;
};

} // namespace

TEST_F(RobotMenuTest, ShutdownAsksFirstAndCancelSendsNothing)
{
    EXPECT_TRUE(shutdownOffered());
    QString question;
    answerNextModal([&](QWidget* box) {
        question = static_cast<QMessageBox*>(box)->text();
        box->close(); // the window's close button: Cancel
    });
    chooseEntry({"Extras"}, "Shutdown Tesvaron");
    EXPECT_EQ(question, "Do you really want to shut down Tesvaron?");
    // A request made after the answer reaches the robot: a shutdown the answer had asked for would
    // have gone before it.
    com->com()->setDigitalOutput("DO1", true);
    ASSERT_TRUE(waitFor([&] { return control.values("get outputs").at(0) == 2.0; }));
    EXPECT_EQ(shutdownRequested(), 0.0);

    answerNextModal([](QWidget* box) { clickButton(box, "Yes"); });
    chooseEntry({"Extras"}, "Shutdown Tesvaron");
    EXPECT_TRUE(waitFor([&] { return shutdownRequested() == 1.0; }));
}

TEST_F(RobotMenuTest, InfoOnceConnectedShowsWhatTheRobotTells)
{
    auto infoOffered = [this] {
        QMenu* help = openMenu({"Help"});
        const bool offered = help && findEntry(help->actions(), "Info")->isEnabled();
        closeMenu(help);
        return offered;
    };
    EXPECT_TRUE(infoOffered());
    ASSERT_TRUE(waitFor([&] { return robotMessage().startsWith("iod:"); }));
    EXPECT_EQ(infoShown().size(), 11); // five rows of two and the camera

    ASSERT_EQ(control.command("info plain"), "ok");
    ASSERT_TRUE(waitFor([&] { return !robotMessage().startsWith("iod:"); }));
    const QStringList plain = infoShown();
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(plain.first(), robotMessage());

    ASSERT_EQ(control.command("info unavailable"), "ok");
    ASSERT_TRUE(waitFor([&] { return robotMessage() == "not available"; }));
    const QStringList unknown = infoShown();
    ASSERT_FALSE(unknown.isEmpty());
    EXPECT_EQ(unknown.last(), "Info on camera not available.");

    closeLinkByButton();
    ASSERT_TRUE(waitFor([&] { return !com->isConnected(); }));
    EXPECT_TRUE(infoOffered()); // once connected, for the rest of the run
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
    ASSERT_TRUE(waitFor([&] { return statusText(*window).startsWith("Connected to"); }));
    if (end.simulatorCommand)
        ASSERT_EQ(control.command(end.simulatorCommand), "ok");
    else
        emit com->error(end.code);
    const QString expected = QString("Connection to %1 closed: %2").arg(com->hostname(), end.reason);
    EXPECT_TRUE(waitFor([&] { return statusText(*window) == expected; }, 15s)) << statusText(*window).toStdString();
    EXPECT_FALSE(com->isConnected());
    // Nothing marks the moment after which no late message could come; a short look has to do.
    EXPECT_TRUE(TestWait::holdsFor([&] { return statusText(*window) == expected; }, 300ms))
        << "nothing took the reason away: " << statusText(*window).toStdString();
    EXPECT_FALSE(shutdownOffered());
    ASSERT_EQ(control.command("silence off"), "ok");

    // A close that no error caused says only that.
    QSignalSpy connected(com.get(), &ComCenter::connected);
    com->establishConnection();
    ASSERT_TRUE(waitFor([&] { return connected.count() == 1; }));
    ASSERT_TRUE(waitFor([&] { return statusText(*window).startsWith("Connected to"); }));
    closeLinkByButton();
    EXPECT_TRUE(
        waitFor([&] { return statusText(*window) == QString("Connection to %1 closed.").arg(com->hostname()); }));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, LinkEndTest,
    ::testing::Values(LinkEnd{"SilentRobot", "silence on", 6,
                              "Tesvaron has not been sending anything for more than 2000 milliseconds."},
                      LinkEnd{"DroppedLink", "drop", 3, "Reading from socket failed."},
                      LinkEnd{"FailedWrite", nullptr, 2, "Writing to socket failed."}),
    [](const auto& info) { return std::string(info.param.how); });
