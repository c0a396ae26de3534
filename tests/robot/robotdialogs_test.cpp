// The dialogs of the robot blocks: what they show when built, and that every choice reaches the
// block, survives saving and loading, and marks the program edited.
#include "adc.h"
#include "blocktypetable.h"
#include "channeldialog.h"
#include "controlpanel.h"
#include "controlpaneldialog.h"
#include "digitalinput.h"
#include "digitaloutput.h"
#include "distance.h"
#include "joystick.h"
#include "joystickdialog.h"
#include "mastercontroller.h"
#include "motor.h"
#include "motordialog.h"
#include "nstar.h"
#include "nstardialog.h"
#include "nstarmagbar.h"
#include "recordingrobot.h"
#include "relay.h"
#include "support/blockharness.h"

#include "dialogview.h"
#include "support/controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList texts(const QComboBox* list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->itemText(i);
    return all;
}

// The entry at that position chosen from the open list, as a person chooses it.
void choose(QComboBox* list, int position)
{
    // The choice goes by text, not by number, so the entries of a list need texts that differ.
    chooseItem(list, list->itemText(position));
}

// Fixture for one program with its blocks, a recording robot and a parent view for the dialogs. A
// test adds a block to h, opens its dialog through open(), works the controls, and then looks at
// the block, its saved parameters or the robot's record.
class RobotDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerBlockTypes();
        h.state().setCreated();
        view.show();
    }
    // The block's dialog as a double click opens it, page 0 built; the program not yet edited.
    template <typename Dialog>
    Dialog* open(StateNode* block)
    {
        block->showDialog(&view, false);
        auto* dialog = dynamic_cast<Dialog*>(block->dialog());
        // Cleared after the dialog is built, so edited() tells of changes made since the last
        // open(). The cast above gives null for a dialog of another class.
        h.state().clearEdited();
        return dialog;
    }
    bool edited() const { return const_cast<BlockHarness&>(h).state().isEdited(); }

    // Members go in reverse order: first the view, then the robot, which uninstalls itself, and
    // the harness last.
    BlockHarness h;
    RecordingRobot robot;
    DialogView view{nullptr};
};

struct ChannelCase
{
    const char* what;
    // Lets one loop create blocks of different classes; the pointer each lambda returns converts
    // to StateNode*.
    std::function<StateNode*(BlockHarness&)> add;
    QStringList firstEntries;
    // Counts the leading " --- " too: 9 matches the recording robot's 8 channels, 10 its 9
    // distance sensors.
    int count;
    QString key;
    // At least 1, because the test later loads chosen - 1 and expects the list to show it.
    int chosen;
};

// Position k of the list is the block's index k, saved under the block's key.
TEST_F(RobotDialogs, ChannelListsChooseTheIndex)
{
    const ChannelCase cases[] = {
        {"digital output",
         [](BlockHarness& b) { return b.add<DigitalOutput>(); },
         {" --- ", "DO 0", "DO 1"},
         9,
         "output",
         4},
        {"relay", [](BlockHarness& b) { return b.add<Relay>(); }, {" --- ", "Rel 0", "Rel 1"}, 3, "output", 2},
        {"digital input",
         [](BlockHarness& b) { return b.add<DigitalInput>(); },
         {" --- ", "DI 0", "DI 1"},
         9,
         "input",
         8},
        {"analog input", [](BlockHarness& b) { return b.add<ADC>(); }, {" --- ", "AIN 0", "AIN 1"}, 9, "AN", 1},
        {"distance",
         [](BlockHarness& b) { return b.add<Distance>(); },
         {" --- ", "Distance 1", "Distance 2"},
         10,
         "distance",
         9},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.what);
        StateNode* block = c.add(h);
        auto* dialog = open<ChannelDialog>(block);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->list()->count(), c.count);
        EXPECT_EQ(texts(dialog->list()).mid(0, 3), c.firstEntries);
        EXPECT_EQ(dialog->list()->currentIndex(), 0);
        choose(dialog->list(), c.chosen);
        EXPECT_TRUE(edited());
        // The saved text is the list position, not the number in the label: choosing "DO 3" at
        // position 4 saves "4".
        EXPECT_EQ(block->saveParams().value(c.key), QString::number(c.chosen));

        // Without this the mark left by the first choice would let the next check pass by itself.
        h.state().clearEdited();
        choose(dialog->list(), c.chosen);
        EXPECT_TRUE(edited()) << "choosing the entry shown again still counts";

        // Reopened after a load: the list shows the loaded index; one beyond the list shows " --- ".
        dialog->close();
        // One less than the choice made before, so a list that kept its old position would be
        // noticed: 4 was chosen, 3 is loaded.
        block->setParams({{c.key, QString::number(c.chosen - 1)}});
        EXPECT_EQ(open<ChannelDialog>(block)->list()->currentIndex(), c.chosen - 1);
        block->dialog()->close();
        // No list here has more than 10 entries, so 40 lies beyond each of them. Showing " --- "
        // must not write 0 back to the block.
        block->setParams({{c.key, "40"}});
        EXPECT_EQ(open<ChannelDialog>(block)->list()->currentIndex(), 0);
        EXPECT_EQ(block->saveParams().value(c.key), "40") << "the block keeps an index from a file";
    }
}

TEST_F(RobotDialogs, ChosenOutputIsSentEveryCycle)
{
    auto* output = h.add<DigitalOutput>();
    BlockHarness::setInput(output, 0, 1.0f);
    // Position 0 is " --- ", so position 4 is "DO 3", and the robot is called with the name DO3.
    choose(open<ChannelDialog>(output)->list(), 4);
    h.step(2);
    EXPECT_EQ(robot.take(), (QStringList{"setDigitalOutput(DO3, true)", "setDigitalOutput(DO3, true)"}));
    // The unchecked cast relies on the dialog opened above still being there.
    choose(static_cast<ChannelDialog*>(output->dialog())->list(), 0);
    h.step();
    EXPECT_TRUE(robot.take().isEmpty()) << "\" --- \" stops the calls";
}

TEST_F(RobotDialogs, MotorSettingsReachTheBlockAndTheFile)
{
    auto* motor = h.add<Motor>();
    auto* dialog = open<MotorDialog>(motor);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(texts(dialog->motorList()), (QStringList{" --- ", "Motor 1", "Motor 2", "Motor 3"}));
    const struct
    {
        MotorDialog::Gain gain;
        int maximum, position;
        QString label;
    } gains[] = {
        {MotorDialog::KP, 255, 229, "0.898"}, {MotorDialog::KI, 51, 2, "0.008"}, {MotorDialog::KD, 51, 0, "0.000"}};
    // The slider has whole steps while the label starts from the block's own value: 229 steps
    // would read 0.898, but the label still says 0.900.
    EXPECT_EQ(dialog->slider(MotorDialog::KP)->value(), 229) << "0.9 * 255, truncated";
    EXPECT_EQ(dialog->slider(MotorDialog::KI)->value(), 2);
    EXPECT_EQ(dialog->valueLabel(MotorDialog::KP)->text(), "0.900");
    EXPECT_FALSE(edited()) << "building the page changes nothing";

    choose(dialog->motorList(), 2);
    EXPECT_EQ(motor->motor(), 2u);
    for (const auto& g : gains) {
        EXPECT_EQ(dialog->slider(g.gain)->maximum(), g.maximum);
        // A slider signals only when its value changes. KP already stands at 229, so setting 229
        // directly would send nothing and leave the gain at 0.9; the detour by the maximum makes
        // the second call a real change.
        dialog->slider(g.gain)->setValue(g.maximum);
        dialog->slider(g.gain)->setValue(g.position);
        EXPECT_EQ(dialog->valueLabel(g.gain)->text(), g.label);
    }
    // Compared exactly, so the expected value is the same float product of slider position and
    // step: 229 * 0.003921569f is about 0.898.
    EXPECT_EQ(motor->kp(), 229 * 0.003921569f);
    EXPECT_EQ(motor->ki(), 2 * 0.003921569f);
    EXPECT_EQ(motor->kd(), 0.0f);
    dialog->resetOnStartBox()->setChecked(true);
    EXPECT_TRUE(motor->resetOnStart());
    EXPECT_TRUE(edited());

    auto* loaded = h.add<Motor>();
    loaded->setParams(motor->saveParams());
    auto* reopened = open<MotorDialog>(loaded);
    EXPECT_EQ(reopened->motorList()->currentIndex(), 2);
    EXPECT_EQ(reopened->valueLabel(MotorDialog::KP)->text(), "0.898");
    EXPECT_EQ(reopened->valueLabel(MotorDialog::KI)->text(), "0.008");
    EXPECT_EQ(loaded->saveParams(), motor->saveParams()) << "building the page leaves the settings as loaded";
    EXPECT_TRUE(reopened->resetOnStartBox()->isChecked());
}

TEST_F(RobotDialogs, NorthStarShowsPostedReadingsAndSetsRoomAndOrigin)
{
    auto* block = h.add<NStar>();
    auto* dialog = open<NStarDialog>(block);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->bar(0)->mag(), 100u) << "a new block's magnitudes";
    robot.northStar.setMagSpot0(20000);
    robot.northStar.setMagSpot1(65535);
    robot.northStar.setSequenceNo(42);
    robot.northStar.setRoomId(-3);
    robot.northStar.setNumSpotsVisible(2);
    robot.northStar.setPosX(120);
    h.step();
    EXPECT_EQ(dialog->sequenceLabel()->text(), "0") << "the dialog waits for the posted update";
    // Delivers the events queued for this dialog at once, with no event loop running.
    QCoreApplication::sendPostedEvents(dialog);
    EXPECT_EQ(dialog->bar(0)->mag(), 20000u);
    EXPECT_EQ(dialog->bar(1)->mag(), 65535u);
    EXPECT_EQ(dialog->roomLabel()->text(), "-3");
    EXPECT_EQ(dialog->sequenceLabel()->text(), "42");
    EXPECT_EQ(dialog->spotsLabel()->text(), "2");

    dialog->roomBox()->setValue(7);
    robot.take();
    h.step();
    EXPECT_EQ(block->commandRoom(), 7);
    EXPECT_FALSE(edited()) << "the file does not keep the room";
    // Takes the present position as origin; the step after it brings the result to the output: x
    // is 120 - 120 = 0.
    QTest::mouseClick(dialog->originButton(), Qt::LeftButton);
    h.step();
    EXPECT_EQ(BlockHarness::output(block, 0), 0.0f) << "the reading is the origin now";
    EXPECT_TRUE(edited()) << "the file keeps the origin";

    dialog->close();
    QCoreApplication::sendPostedEvents();
    h.step();
    EXPECT_EQ(open<NStarDialog>(block)->roomBox()->value(), 0) << "the box is not loaded from the block";
    // The new dialog's box shows 0, yet opening it must not send that 0 to the block.
    EXPECT_EQ(block->commandRoom(), 7);
}

TEST(NStarMagBarHeight, ScalesAndTruncates)
{
    // Height is magnitude * height / fullScale, rounded down: 32767 * 100 / 65535 is 49.99, giving
    // 49. A magnitude above full scale is capped, 70000 giving 100, and a full scale of 0 gives 0
    // instead of a division by zero. The row with height 100000 needs a product of 6,553,500,000,
    // which does not fit in 32 bits.
    const struct
    {
        unsigned magnitude, fullScale;
        int height, bar;
    } cases[] = {
        {0, 65535, 100, 0},   {65535, 65535, 100, 100},       {32767, 65535, 100, 49},  {100, 65535, 100, 0},
        {65535, 65535, 0, 0}, {65535, 65535, 100000, 100000}, {70000, 65535, 100, 100}, {5, 0, 100, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NStarMagBar::barHeight(c.magnitude, c.fullScale, c.height), c.bar)
            << c.magnitude << "/" << c.fullScale << " of " << c.height;
}

TEST_F(RobotDialogs, JoystickOffersNothingToChoose)
{
    auto* joystick = h.add<Joystick>();
    joystick->setParams({{"joyNumber", "2"}, {"t0", "1"}, {"n0", "3"}});
    // Taken after loading, so the last check shows that choosing " --- " leaves the loaded
    // joystick number and assignments as they were.
    const QMap<QString, QString> saved = joystick->saveParams();
    auto* dialog = open<JoystickDialog>(joystick);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(texts(dialog->deviceList()), QStringList{" --- "});
    ASSERT_EQ(dialog->controlLists().size(), 5);
    for (QComboBox* list : dialog->controlLists())
        EXPECT_EQ(list->count(), 0);
    QStringList labels;
    for (const QLabel* label : dialog->page(0)->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{"A:", "B:", "C:", "D:", "E:"}));
    choose(dialog->deviceList(), 0);
    EXPECT_EQ(joystick->saveParams(), saved);
}

TEST_F(RobotDialogs, ControlPanelButtonsAndSpeed)
{
    using B = ControlPanel::Button;
    // Presses add up as unit steps, and the sum is multiplied by the speed. North is +vx, west
    // +vy, counterclockwise +omega. For "other diagonals", one northeast (1, -1) and two southwest
    // (-1, 1) make (-1, 1), which at speed 10 gives -10 and 10.
    const struct
    {
        const char* what;
        QList<B> presses;
        int speed;
        float vx, vy, omega;
    } cases[] = {
        {"north", {B::North}, 20, 20, 0, 0},
        {"north, north, west", {B::North, B::North, B::West}, 20, 40, 20, 0},
        {"then a faster speed", {B::North, B::North, B::West}, 50, 100, 50, 0},
        {"diagonals cancel", {B::NorthWest, B::SouthEast}, 20, 0, 0, 0},
        {"other diagonals", {B::NorthEast, B::SouthWest, B::SouthWest}, 10, -10, 10, 0},
        {"turns and east", {B::Counterclockwise, B::Counterclockwise, B::Clockwise, B::East, B::South}, 1, -1, -1, 1},
        {"stop", {B::North, B::Counterclockwise, B::Stop}, 20, 0, 0, 0},
    };
    auto* panel = h.add<ControlPanel>();
    auto* dialog = open<ControlPanelDialog>(panel);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->speedSlider()->value(), 20);
    h.start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One panel serves all rows, so Stop first clears the presses of the row before.
        QTest::mouseClick(dialog->button(B::Stop), Qt::LeftButton);
        for (B b : c.presses)
            QTest::mouseClick(dialog->button(b), Qt::LeftButton);
        // Set after the presses: the speed at the time of the step counts, not the one when a
        // button was pressed.
        dialog->speedSlider()->setValue(c.speed);
        h.step();
        EXPECT_EQ(BlockHarness::output(panel, 0), c.vx);
        EXPECT_EQ(BlockHarness::output(panel, 1), c.vy);
        EXPECT_EQ(BlockHarness::output(panel, 2), c.omega);
    }
    for (B b : {B::North, B::Stop, B::Clockwise})
        EXPECT_EQ(dialog->button(b)->focusPolicy(), Qt::NoFocus);

    // The last row left the slider at 20, also its starting value, so a 50 after reopening can
    // only come from the block.
    dialog->speedSlider()->setValue(50);
    dialog->close();
    EXPECT_EQ(open<ControlPanelDialog>(panel)->speedSlider()->value(), 50) << "reopened at the block's speed";
    EXPECT_EQ(panel->speed(), 50);
}

TEST_F(RobotDialogs, PowerManagementHasAnEmptyBlockPage)
{
    // Asks for the base class, which a dialog of any subclass would satisfy too; the list of pages
    // is the real check, and page 0 must be in it.
    auto* dialog = open<NodeDialog>(h.add<MasterController>());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->buttonPages(), (QList<int>{0, 1, 2}));
}

} // namespace
