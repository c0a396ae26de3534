#include "comcenter.h"
#include "ipaddressinput.h"
#include "kasttoplevel.h"
#include "nodes/nodedescriptor.h"
#include "qtetrix.h"
#include "startup.h"
#include "support/onscreen.h"
#include "support/windowfixture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

struct ButtonState
{
    bool startEnabled, startOn, pauseEnabled, pauseOn, stopEnabled, stopOn;
    bool operator==(const ButtonState&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ButtonState& s)
{
    return os << s.startEnabled << s.startOn << " " << s.pauseEnabled << s.pauseOn << " " << s.stopEnabled << s.stopOn;
}

class ToolbarTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        showWindow();
    }
    // A click on a tool bar button of the shown window.
    static void press(ToolbarButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    ButtonState buttons() const
    {
        Toolbar* t = window->toolbar();
        return {t->startButton()->isEnabled(), t->startButton()->isChecked(), t->pauseButton()->isEnabled(),
                t->pauseButton()->isChecked(), t->stopButton()->isEnabled(),  t->stopButton()->isChecked()};
    }
};

TEST_F(ToolbarTest, UpdateButtonsTable)
{
    EXPECT_EQ(buttons(), (ButtonState{false, false, false, false, false, false})); // no program
    State* s = newProgram();
    EXPECT_EQ(buttons(), (ButtonState{true, false, true, false, true, true})); // idle
    press(window->toolbar()->startButton());
    EXPECT_TRUE(s->running());
    EXPECT_EQ(buttons(), (ButtonState{true, true, true, false, true, false})); // running
    press(window->toolbar()->pauseButton());
    EXPECT_EQ(buttons(), (ButtonState{true, false, true, true, true, false})); // paused and running
    press(window->toolbar()->stopButton());
    EXPECT_EQ(buttons(), (ButtonState{true, false, true, false, true, true})); // a stop clears the pause
}

TEST_F(ToolbarTest, StartWithPausePressedSingleSteps)
{
    State* s = newProgram();
    Toolbar* t = window->toolbar();
    press(t->pauseButton());
    EXPECT_TRUE(s->isPaused());
    press(t->startButton()); // starts the paused program: nothing runs yet
    EXPECT_TRUE(s->running());
    EXPECT_FALSE(t->startButton()->isChecked()); // springs back out
    press(t->startButton());
    EXPECT_EQ(s->pendingSingleSteps(), 1u);
    EXPECT_FALSE(t->startButton()->isChecked());
}

TEST_F(ToolbarTest, StartKeepsPressedAndStopTwiceStopsAll)
{
    State* first = newProgram();
    press(window->toolbar()->startButton());
    State* second = newProgram();
    press(window->toolbar()->startButton());
    Toolbar* t = window->toolbar();
    press(t->startButton()); // a click on a pressed Start does not stop the program
    EXPECT_TRUE(t->startButton()->isChecked());
    EXPECT_TRUE(second->running());
    press(t->stopButton());
    EXPECT_FALSE(second->running());
    EXPECT_TRUE(first->running());
    press(t->stopButton()); // again on an idle program: everything stops
    EXPECT_FALSE(first->running());
    EXPECT_TRUE(t->stopButton()->isChecked());
}

TEST(ToolbarButton, DropTargetPayloads)
{
    auto payload = [](int main, int sub) {
        NodeDescriptor d(static_cast<unsigned short>(main), static_cast<unsigned short>(sub), QString());
        return d.encode();
    };
    ToolbarButton::Game game = ToolbarButton::Asteroids;
    EXPECT_EQ(ToolbarButton::dropAction(payload(5, 0), &game), ToolbarButton::DropAction::OpenGame);
    EXPECT_EQ(game, ToolbarButton::FallingBlocks);
    EXPECT_EQ(ToolbarButton::dropAction(payload(5, 1), &game), ToolbarButton::DropAction::OpenGame);
    EXPECT_EQ(game, ToolbarButton::Asteroids);
    EXPECT_EQ(ToolbarButton::dropAction(payload(30, 0), &game), ToolbarButton::DropAction::ShowPicture);
    EXPECT_EQ(ToolbarButton::dropAction(payload(6, 0), &game), ToolbarButton::DropAction::Nothing);
    EXPECT_EQ(ToolbarButton::dropAction(QByteArray("junk"), &game), ToolbarButton::DropAction::Nothing);
}

// The address entry against a connection centre with a history but no main window, so Return
// makes no connection attempt.
class AddressEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TesView::comCenter = &com;
        for (const char* host : {"Lab-Robot", "192.168.0.10", "127.0.0.1:38417"})
            com.addHostname(QString::fromLatin1(host));
        input = std::make_unique<IpAddressInput>(nullptr);
        ASSERT_TRUE(showWindow(*input));
        input->comboBox()->setFocus();
    }
    void TearDown() override
    {
        input.reset();
        TesView::comCenter = nullptr;
    }

    ComCenter com;
    std::unique_ptr<IpAddressInput> input;
};

TEST_F(AddressEntryTest, ReturnKeepsExactlyWhatWasTyped)
{
    IpComboBox* combo = input->comboBox();
    for (const char* typed : {"127.0.0.1", "192.168.0.1", "192.168 .0.1", "lab-robot"}) {
        SCOPED_TRACE(typed);
        combo->clearEditText();
        QTest::keyClicks(combo, QString::fromLatin1(typed));
        QTest::keyClick(combo, Qt::Key_Return);
        const QString expected = QString::fromLatin1(typed).remove(QLatin1Char(' '));
        EXPECT_EQ(combo->currentText().toStdString(), expected.toStdString());
        EXPECT_EQ(com.hostname().toStdString(), expected.toStdString());
    }
}

// "/ip:HOST" at start-up: the entry shows HOST while it is tried and after it failed, so Return
// tries HOST again and not the history's first entry.
TEST(AddressEntry, ShowsTheAddressTriedAtStartUp)
{
    ComCenter com;
    com.setImagePort(0);
    TesView::comCenter = &com;
    com.addHostname(QStringLiteral("192.168.0.10"));
    QTcpServer probe; // a port on which nothing listens once the probe is closed
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString refusing = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    {
        MainWindow window(false, 0, 0);
        ASSERT_TRUE(showWindow(window));
        IpComboBox* combo = window.toolbar()->findChild<IpComboBox*>();
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->currentText().toStdString(), "192.168.0.10");

        com.setHostname(refusing); // what start-up does with the command line's host
        QSignalSpy failed(&com, &ComCenter::error);
        com.establishConnection();
        EXPECT_EQ(combo->currentText(), refusing);
        ASSERT_TRUE(failed.wait(10000));
        EXPECT_EQ(combo->currentText(), refusing);
        ASSERT_TRUE(combo->isEnabled());
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Return);
        EXPECT_EQ(com.hostname(), refusing);
        ASSERT_TRUE(failed.wait(10000)); // tried again, and refused again
        EXPECT_EQ(combo->currentText(), refusing);
    }
    TesView::comCenter = nullptr;
}

namespace {

template <class Window>
QList<Window*> openWindows()
{
    QList<Window*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(w); window && window->isVisible())
            found.append(window);
    return found;
}

// A drag of a palette entry that enters the button and is dropped there: the drop goes to the
// widget that accepted the drag.
void dropEntry(QWidget* target, unsigned short mainType, int subType)
{
    QMimeData data;
    data.setData("xtype/mytype", NodeDescriptor(mainType, static_cast<unsigned short>(subType), QString()).encode());
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

void dropCounter(QWidget* target, int subType)
{
    dropEntry(target, 5, subType);
}

} // namespace

TEST_F(ToolbarTest, DroppedCountersOpenOneWindowPerGame)
{
    installGameLauncher();
    newProgram(); // a disabled button takes no drops
    ToolbarButton* pause = window->toolbar()->pauseButton();
    EXPECT_FALSE(window->toolbar()->startButton()->acceptDrops());
    EXPECT_FALSE(window->toolbar()->stopButton()->acceptDrops());

    dropCounter(pause, 0); // "Counter up"
    dropCounter(pause, 0);
    ASSERT_EQ(openWindows<QTetrix>().size(), 1);
    openWindows<QTetrix>().first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dropCounter(pause, 0);
    EXPECT_EQ(openWindows<QTetrix>().size(), 1);

    dropCounter(pause, 1); // "Counter down"
    dropCounter(pause, 1);
    EXPECT_EQ(openWindows<KAstTopLevel>().size(), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QTetrix*>(w) || qobject_cast<KAstTopLevel*>(w))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The two games and the picture that drops on the pause button bring up lie whole on the screen.
TEST_F(ToolbarTest, TheHiddenWindowsLieOnTheScreen)
{
    installGameLauncher();
    newProgram();
    ToolbarButton* pause = window->toolbar()->pauseButton();
    dropCounter(pause, 0);
    dropCounter(pause, 1);
    const QList<QWidget*> games = {openWindows<QTetrix>().value(0), openWindows<KAstTopLevel>().value(0)};
    for (QWidget* game : games) {
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(liesOnScreen(*game));
        game->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    PendingAnswer picture = answerNextModal<QDialog>([](QDialog* shown) {
        EXPECT_TRUE(liesOnScreen(*shown));
        pressKey(shown, Qt::Key_Escape);
    });
    dropEntry(pause, 30, 0);
    EXPECT_TRUE(picture.answered());
}
