// The hardware block types as project files and the palette know them: main type, names,
// sub-type picture, slots per side in order with their defaults, and what a new block saves.
// A change here silently rewires or breaks users' files.
#include "adc.h"
#include "blocktypetable.h"
#include "bumper.h"
#include "controlpanel.h"
#include "digitalinput.h"
#include "digitaloutput.h"
#include "distance.h"
#include "encoderinput.h"
#include "gripper.h"
#include "joystick.h"
#include "mastercontroller.h"
#include "motor.h"
#include "nstar.h"
#include "odometry.h"
#include "omnidrive.h"
#include "poweroutput.h"
#include "relay.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <span>

namespace {

struct TypeRow
{
    NodeDescriptor (*descriptor)();
    const char* text; // as describe() writes it
};

QString describeSide(const NodeDescriptor& d, SlotPosition_t::slotposition_t side, const char* label)
{
    QString text;
    for (unsigned i = 0; i < d.numSlots(side); ++i) {
        const SlotDescriptor& s = d.getSlot(side, i);
        text += QStringLiteral(" %1%2:%3").arg(label, s.direction == IoDir_t::INPUT ? "<" : ">", s.name(0));
        if (s.defaultValue != 0)
            text += QStringLiteral("=%1").arg(double(s.defaultValue));
    }
    return text;
}

QString describe(const NodeDescriptor& d)
{
    QString text = QStringLiteral("%1 %2 [%3] %4 \"%5\" %6")
                       .arg(d.getMainType())
                       .arg(d.getParentTypes())
                       .arg(d.getMainName())
                       .arg(d.numSubTypes())
                       .arg(d.getSubName(0), d.getSubIconFile(0));
    text += describeSide(d, SlotPosition_t::LEFT, "L");
    text += describeSide(d, SlotPosition_t::RIGHT, "R");
    text += describeSide(d, SlotPosition_t::TOP, "T");
    text += describeSide(d, SlotPosition_t::BOTTOM, "B");
    return text;
}

const TypeRow ROWS[] = {
    {&Distance::descriptor, "19 5 [Distance] 1 \"Distance\" distance_empty.png R>:Value [V] R>:Heading [deg]"},
    {&DigitalInput::descriptor, "32 5 [DigitalInput] 1 \"Digital input\" digitalinput.png R>:input"},
    {&ADC::descriptor, "33 5 [ADC] 1 \"Analog input\" adc.png R>:value [V]"},
    {&Bumper::descriptor, "4 5 [Bumper] 1 \"Bumper\" bumper.png R>:Bumper"},
    {&Motor::descriptor,
     "14 5 [Motor] 1 \"Motor\" motor.png L<:set velocity [rpm] L<:priority=1 L<:reset position L<:Brake "
     "R>:actual velocity [rpm] R>:actual position R>:motor current [A]"},
    {&DigitalOutput::descriptor, "34 5 [DigitalOutput] 1 \"Digital output\" digitaloutput.png L<:output"},
    {&Relay::descriptor, "44 5 [Relay] 1 \"Relay\" relay.png L<:Relay"},
    {&Omnidrive::descriptor,
     "18 5 [Omnidrive] 1 \"Omnidrive\" omnidrive.png L<:vx set [mm/s] L<:vy set [mm/s] L<:omega set [deg/s] "
     "R>:v1 set [rpm] R>:v2 set [rpm] R>:v3 set [rpm] T<:v1 [rpm] T<:v2 [rpm] T<:v3 [rpm] "
     "B>:vx [mm/s] B>:vy [mm/s] B>:omega [deg/s]"},
    {&MasterController::descriptor,
     "36 5 [Power Management] 1 \"Power Management\" battery.png R>:Power consumption in A R>:Battery in Volt"},
    {&NStar::descriptor, "42 5 [NorthStar] 1 \"NStar\" nstar.png R>:x R>:y R>:phi R>:spots"},
    {&Odometry::descriptor,
     "63 5 [Odometry] 1 \"Odometry\" odometry.png L<:x [mm] L<:y [mm] L<:phi [deg] L<:set "
     "R>:x [mm] R>:y [mm] R>:phi [deg]"},
    {&Gripper::descriptor, "61 5 [Gripper] 1 \"Gripper\" gripper.png L<:close L<:enable R>:opened R>:closed"},
    {&PowerOutput::descriptor, "56 5 [PowerOutput] 1 \"Power output\" poweroutput.png L<:set point R>:current [A]"},
    {&EncoderInput::descriptor,
     "62 5 [EncoderInput] 1 \"Encoder input\" encoderinput.png L<:reset position "
     "R>:velocity [ticks/s] R>:position [ticks]"},
};

const TypeRow INPUTDEVICEROWS[] = {
    {&Joystick::descriptor, "9 5 [Joystick] 1 \"Joystick\" joystick.png L<:fx L<:fy R>:A R>:B R>:C R>:D R>:E"},
    {&ControlPanel::descriptor, "37 5 [ControlPanel] 1 \"ControlPanel\" controlpanel.png R>:vx R>:vy R>:omega"},
};

template <std::size_t N>
void expectPage(const QList<NodeDescriptor>& palette, const TypeRow (&rows)[N])
{
    ASSERT_EQ(palette.size(), int(N));
    for (int i = 0; i < palette.size(); ++i) {
        EXPECT_EQ(describe(palette[i]).toStdString(), rows[i].text);
        EXPECT_EQ(describe(rows[i].descriptor()).toStdString(), rows[i].text);
    }
}

TEST(RobotBlockTypes, PalettePageOrderAndFileFormat)
{
    expectPage(libraryPageTypes(LibraryPage::Hardware).mid(1), ROWS); // the camera stands first
    expectPage(libraryPageTypes(LibraryPage::InputDevices).first(2), INPUTDEVICEROWS);
}

// A robot block added to the table without its file format above or without its pictures fails
// here, by name.
TEST(RobotBlockTypes, EveryRowOfTheFolderHasItsFileFormatAndPictures)
{
    QMap<unsigned short, QString> described;
    for (std::span<const TypeRow> rows : {std::span<const TypeRow>(ROWS), std::span<const TypeRow>(INPUTDEVICEROWS)}) {
        for (const TypeRow& row : rows)
            described.insert(row.descriptor().getMainType(), row.descriptor().getMainName());
    }
    const QStringList faults = blockTypeFaults(BlockFolder::Robot, described, "tests/robot/registry_test.cpp");
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST(RobotBlockTypes, RegistryCreatesEachTypeWithItsParameters)
{
    registerBlockTypes();
    BlockHarness h;
    const std::pair<unsigned short, QStringList> rows[] = {
        {19, {"distance"}},
        {4, {}},
        {14, {"motor"}},
        {18, {}},
        {36, {}},
        {63, {}},
        {61, {}},
        {56, {}},
        {62, {}},
        {32, {"input"}},
        {33, {"AN"}},
        {34, {"output"}},
        {44, {"output"}},
        {42, {"originPhi", "originX", "originY"}},
        {9, {"joyNumber", "n0", "n1", "n2", "n3", "n4", "t0", "t1", "t2", "t3", "t4"}},
        {37, {}}};
    for (const auto& [type, keys] : rows) {
        StateNode* node = h.add(type);
        ASSERT_NE(node, nullptr) << type;
        EXPECT_EQ(node->getDescriptor().getMainType(), type);
        EXPECT_EQ(node->saveParams().keys(), keys) << type;
    }
}

} // namespace
