// The file format of the hardware block types (see support/blockfileformat.h).
#include "support/blockfileformat.h"

#include <gtest/gtest.h>

namespace {

using namespace fileformat;

// One row per block type, used twice: as the parameters of the suite below and as the list the
// folder is checked against. Designated initializers must follow the order in which the members
// are declared, so a new row keeps the order seen here: mainType, mainName, subTypes, left, right,
// top, bottom, params. A member left out takes its default, as Bumper does with left and params.
// The main name and the subtype's name are separate texts: type 32 has "DigitalInput" and "Digital
// input". Parameter keys may recur between types: 34 and 44 both use "output".
const BlockFileFormat FORMATS[] = {
    {.mainType = 19,
     .mainName = "Distance",
     .subTypes = {{"Distance", "distance_empty.png"}},
     .right = {out("Value [V]"), out("Heading [deg]")},
     .params = {"distance"}},
    {.mainType = 32,
     .mainName = "DigitalInput",
     .subTypes = {{"Digital input", "digitalinput.png"}},
     .right = {out("input")},
     .params = {"input"}},
    {.mainType = 33,
     .mainName = "ADC",
     .subTypes = {{"Analog input", "adc.png"}},
     .right = {out("value [V]")},
     .params = {"AN"}},
    {.mainType = 4, .mainName = "Bumper", .subTypes = {{"Bumper", "bumper.png"}}, .right = {out("Bumper")}},
    {.mainType = 14,
     .mainName = "Motor",
     .subTypes = {{"Motor", "motor.png"}},
     .left = {in("set velocity [rpm]"), in("priority", 1), in("reset position"), in("Brake")},
     .right = {out("actual velocity [rpm]"), out("actual position"), out("motor current [A]")},
     .params = {"motor"}},
    {.mainType = 34,
     .mainName = "DigitalOutput",
     .subTypes = {{"Digital output", "digitaloutput.png"}},
     .left = {in("output")},
     .params = {"output"}},
    {.mainType = 44,
     .mainName = "Relay",
     .subTypes = {{"Relay", "relay.png"}},
     .left = {in("Relay")},
     .params = {"output"}},
    {.mainType = 18,
     .mainName = "Omnidrive",
     .subTypes = {{"Omnidrive", "omnidrive.png"}},
     .left = {in("vx set [mm/s]"), in("vy set [mm/s]"), in("omega set [deg/s]")},
     .right = {out("v1 set [rpm]"), out("v2 set [rpm]"), out("v3 set [rpm]")},
     .top = {in("v1 [rpm]"), in("v2 [rpm]"), in("v3 [rpm]")},
     .bottom = {out("vx [mm/s]"), out("vy [mm/s]"), out("omega [deg/s]")}},
    {.mainType = 36,
     .mainName = "Power Management",
     .subTypes = {{"Power Management", "battery.png"}},
     .right = {out("Power consumption in A"), out("Battery in Volt")}},
    {.mainType = 42,
     .mainName = "NorthStar",
     .subTypes = {{"NStar", "nstar.png"}},
     .right = {out("x"), out("y"), out("phi"), out("spots")},
     .params = {"originPhi", "originX", "originY"}},
    {.mainType = 63,
     .mainName = "Odometry",
     .subTypes = {{"Odometry", "odometry.png"}},
     .left = {in("x [mm]"), in("y [mm]"), in("phi [deg]"), in("set")},
     .right = {out("x [mm]"), out("y [mm]"), out("phi [deg]")}},
    {.mainType = 61,
     .mainName = "Gripper",
     .subTypes = {{"Gripper", "gripper.png"}},
     .left = {in("close"), in("enable")},
     .right = {out("opened"), out("closed")}},
    {.mainType = 56,
     .mainName = "PowerOutput",
     .subTypes = {{"Power output", "poweroutput.png"}},
     .left = {in("set point")},
     .right = {out("current [A]")}},
    {.mainType = 62,
     .mainName = "EncoderInput",
     .subTypes = {{"Encoder input", "encoderinput.png"}},
     .left = {in("reset position")},
     .right = {out("velocity [ticks/s]"), out("position [ticks]")}},

    // Input devices.
    {.mainType = 9,
     .mainName = "Joystick",
     .subTypes = {{"Joystick", "joystick.png"}},
     .left = {in("fx"), in("fy")},
     .right = {out("A"), out("B"), out("C"), out("D"), out("E")},
     .params = {"joyNumber", "n0", "n1", "n2", "n3", "n4", "t0", "t1", "t2", "t3", "t4"}},
    {.mainType = 37,
     .mainName = "ControlPanel",
     .subTypes = {{"ControlPanel", "controlpanel.png"}},
     .right = {out("vx"), out("vy"), out("omega")}},
};

// Runs each test of the BlockFileFormats suite once per row, 16 rows at present, so a new row
// needs no test code of its own. GoogleTest wants the names from testName to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Robot, BlockFileFormats, ::testing::ValuesIn(FORMATS), testName);

// A robot block added to the table without its file format above or without its pictures fails
// here, by name.
TEST(RobotBlockTypes, EveryRowOfTheFolderHasItsFileFormatAndPictures)
{
    // Looks from the other side than the suite above, which sees just the types that have a row:
    // here the folder is what the rows are held against. The path is a plain string and does not
    // follow when the file is moved or renamed.
    const QStringList faults = fileFormatFaults(BlockFolder::Robot, FORMATS, "tests/robot/registry_test.cpp");
    // Joined one to a line, so a single run shows every fault found and not just the first.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
