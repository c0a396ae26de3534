// The joystick block (no device on this platform) and the on-screen control panel.
#include "blocktypetable.h"
#include "controlpanel.h"
#include "core/pictures.h"
#include "joystick.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

namespace {

class InputDevices : public ::testing::Test
{
protected:
    void SetUp() override { registerBlockTypes(); }

    // Gathers the right-hand outputs in slot order. Comparing the whole list also checks how many
    // outputs the block has.
    static QList<float> outputs(const Node* block)
    {
        QList<float> values;
        for (unsigned i = 0; i < block->getDescriptor().numRightSlots(); ++i)
            values << BlockHarness::output(block, i);
        return values;
    }

    BlockHarness h;
};

TEST_F(InputDevices, JoystickOutputsStayZero)
{
    auto* joystick = h.add<Joystick>();
    BlockHarness::setInputs(joystick, 5, -7);
    h.step(3);
    // Five outputs, all 0: the values 5 and -7 on the inputs have no influence without a device.
    EXPECT_EQ(outputs(joystick), QList<float>(5, 0.0f));
    EXPECT_EQ(Joystick::deviceChoices(), QStringList{" --- "});
}

TEST_F(InputDevices, JoystickSettingsRoundTrip)
{
    auto* joystick = h.add<Joystick>();
    // A new block has device number -1, meaning none chosen, and 0 for the five t and five n
    // settings.
    QMap<QString, QString> fresh{{"joyNumber", "-1"}};
    for (int i = 0; i < 5; ++i) {
        fresh[QStringLiteral("t%1").arg(i)] = "0";
        fresh[QStringLiteral("n%1").arg(i)] = "0";
    }
    EXPECT_EQ(joystick->saveParams(), fresh);

    QMap<QString, QString> loaded = fresh;
    loaded["joyNumber"] = "2";
    loaded["t0"] = "1";
    loaded["n0"] = "3";
    // The t values may be negative, while the n values reach beyond the signed 32-bit range:
    // 4000000000 has to come back unchanged.
    loaded["t4"] = "-2";
    loaded["n4"] = "4000000000";
    joystick->setParams(loaded);
    EXPECT_EQ(joystick->saveParams(), loaded);

    // Every key is read, present or not: a file without them loads device 0 and zeros.
    joystick->setParams({{"t1", "junk"}});
    // A missing key does not keep the earlier setting: the values loaded above fall back to 0, and
    // so does the unreadable t1. The device number becomes 0 as well, not the -1 of a new block.
    QMap<QString, QString> empty = fresh;
    empty["joyNumber"] = "0";
    EXPECT_EQ(joystick->saveParams(), empty);
}

TEST_F(InputDevices, ControlPanelSumsPressesTimesSpeed)
{
    using P = ControlPanel;
    // One panel serves all cases, so the presses add up from row to row. North and West count +1
    // on outputs 0 and 1, and a diagonal counts on both. In the fifth row NorthWest and SouthEast
    // cancel out and two turns against one leave +1, so the steps 2, 1, 1 times 50 give 100, 50,
    // 50.
    auto* panel = h.add<ControlPanel>();
    const struct
    {
        QList<P::Button> presses;
        int speed;
        QList<float> out;
    } cases[] = {
        {{}, 20, {0, 0, 0}},
        {{P::North}, 20, {20, 0, 0}},
        {{P::North, P::West}, 20, {40, 20, 0}},
        {{}, 50, {100, 50, 0}},
        {{P::NorthWest, P::SouthEast, P::Counterclockwise, P::Counterclockwise, P::Clockwise}, 50, {100, 50, 50}},
        {{P::South, P::East, P::NorthEast, P::SouthWest}, 1, {1, 0, 1}},
        {{P::Stop}, 1, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        for (P::Button b : c.presses)
            panel->press(b);
        // The speed applies to the steps already made as well: the fourth row presses nothing, yet
        // 40, 20 at speed 20 become 100, 50 at speed 50.
        panel->setSpeed(c.speed);
        h.step();
        EXPECT_EQ(outputs(panel), c.out) << c.speed;
    }
}

TEST_F(InputDevices, ControlPanelStartClearsStepsAndKeepsSpeed)
{
    auto* panel = h.add<ControlPanel>();
    h.step();
    panel->press(ControlPanel::North);
    panel->setSpeed(50);
    h.step();
    EXPECT_EQ(BlockHarness::output(panel, 0), 50.0f);
    h.stop();
    // Stepping after a stop starts the program anew, and that start clears the step counts.
    h.step();
    EXPECT_EQ(outputs(panel), QList<float>(3, 0.0f));
    EXPECT_EQ(panel->speed(), 50);
    EXPECT_TRUE(panel->saveParams().isEmpty());
}

TEST_F(InputDevices, ControlPanelPadHasEveryButtonOnce)
{
    // Sets drop duplicates, so a button listed twice or two buttons in one cell would leave fewer
    // than 11 entries.
    QSet<int> buttons;
    QSet<QPair<int, int>> cells;
    for (const ControlPanel::ButtonPlace& p : ControlPanel::buttons()) {
        buttons << p.button;
        cells << qMakePair(p.row, p.column);
        EXPECT_FALSE(picture(p.picture).isNull()) << p.picture;
    }
    EXPECT_EQ(buttons.size(), 11);
    EXPECT_EQ(cells.size(), 11);
}

} // namespace
