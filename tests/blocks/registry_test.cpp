// The file format of this folder's block types (see support/blockfileformat.h), and the table of
// block types as a whole: every row's class and dialog, retired and taken main types.

#include "blocktypetable.h"
#include "dialogview.h"
#include "nodes/chart/chartnode.h"
#include "support/blockfileformat.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

// Holds the expected file format of the folder's blocks as data and runs the shared format checks
// over it, one test per entry. A second parameterised suite takes its cases from the block type
// table itself and checks that each row's factory and dialog are the ones in use. The remaining
// tests cover the registration rules, which work on one map of factories shared by the whole
// process, so a test that adds an entry has to take it out again. GoogleTest finds this printer by
// argument-dependent lookup, so it stays outside the unnamed namespace, beside BlockTypeRow.
void PrintTo(const BlockTypeRow& row, std::ostream* os)
{
    *os << row.className();
}

namespace {

using namespace fileformat;

// Builds the scope's 23 parameter keys: seven for each of three channels, with the channel number
// at the end, and two for the time base.
QStringList scopeParams()
{
    QStringList keys;
    for (const char* channel : {"0", "1", "2"}) {
        for (const char* key : {"channelEnable", "paramsShown", "positionYsliderValue", "scaleYdialValue", "trigger",
                                "triggerPoint", "triggerSliderValue"})
            keys << QString::fromLatin1(key) + channel;
    }
    keys << "timeScaleDialValue"
         << "timeShown";
    // Puts the keys in the alphabetical order that the hand-written lists in FORMATS also keep:
    // channelEnable0, channelEnable1 and channelEnable2 come before paramsShown0, and the
    // timeScaleDialValue appended last moves up before the trigger keys.
    keys.sort();
    return keys;
}

// The place of an entry in subTypes is its sub-type number, and slots are listed in channel order,
// so neither may be reordered: users' files store these numbers. A member left out stays empty, as
// .right does for a block without outputs. under(1, ...) gives the slot's name for sub-type 1:
// input x of main type 23 is called Length when the sub-type is "polar to vector". Designated
// initialisers have to follow the order in which the struct declares its members.
const BlockFileFormat FORMATS[] = {
    {.mainType = 6,
     .mainName = "Constant",
     .subTypes = {{"Constant", "const.png"}},
     .right = {out("Output")},
     .params = {"row", "value"}},
    {.mainType = 8,
     .mainName = "Exit",
     .subTypes = {{"Exit A", "exit_a.png"}, {"Exit B", "exit_b.png"}, {"Exit C", "exit_c.png"}},
     .left = {in("x")}},
    {.mainType = 15,
     .mainName = "Math",
     .subTypes = {{"Division", "basicmath_devide.png"}, {"Modulo", "basicmath_modulo.png"}},
     .left = {in("I1"), in("I2")},
     .right = {out("O1")}},
    {.mainType = 16,
     .mainName = "Compare",
     .subTypes = {{"Greater", "compare_greater.png"},
                  {"Less", "compare_less.png"},
                  {"Greater equal", "compare_greater_equal.png"},
                  {"Less equal", "compare_less_equal.png"},
                  {"Equal", "compare_equal.png"},
                  {"Not equal", "compare_not_equal.png"}},
     .left = {in("I1"), in("I2")},
     .right = {out("O1")}},
    {.mainType = 20,
     .mainName = "Math",
     .subTypes = {{"Addition", "basicmath_plus.png"},
                  {"Subtraction", "basicmath_minus.png"},
                  {"Multiplication", "basicmath_times.png"},
                  {"Minimum", "basicmath_min.png"},
                  {"Maximum", "basicmath_max.png"}},
     .left = {in("I1"), in("I2")},
     .right = {out("O1")}},
    {.mainType = 38, .mainName = "Abs", .subTypes = {{"Abs", "abs.png"}}, .left = {in("x")}, .right = {out("y")}},

    // Vectors and the transfer function.
    {.mainType = 22,
     .mainName = "Vector",
     .subTypes = {{"Vectorconstant", "vectorconst.png"}},
     .right = {vectorOut("O1", Vector(1, 0, Vector::CARTESIAN))},
     .params = {"system", "x", "y"}},
    {.mainType = 23,
     .mainName = "Vector",
     .subTypes = {{"cartesian to vector", "cartesian2vector.png"}, {"polar to vector", "polar2vector.png"}},
     .left = {in("x").under(1, "Length"), in("y").under(1, "Direction/deg")},
     .right = {vectorOut("O1")}},
    {.mainType = 24,
     .mainName = "Vector",
     .subTypes = {{"Addition", "vectoraddition.png"}, {"Subtraction", "vectorsubtraction.png"}},
     .left = {vectorIn("I1"), vectorIn("I2")},
     .right = {vectorOut("O1")}},
    {.mainType = 25,
     .mainName = "Vector",
     .subTypes = {{"Scalar*Vector", "valueXvector.png"},
                  {"Set length", "setvectorlength.png"},
                  {"Rotate", "vectorrotation.png"}},
     .left = {vectorIn("I1"), in("I2")},
     .right = {vectorOut("O1")}},
    {.mainType = 26,
     .mainName = "Transfer",
     .subTypes = {{"Transferfunction", "transferfunction.png"}},
     .left = {in("I1")},
     .right = {out("O1")},
     .params = {"count", "x0", "x1", "xmax", "xmin", "y0", "y1", "ymax", "ymin"}},
    {.mainType = 28,
     .mainName = "Vector",
     .subTypes = {{"Vector to cartesian", "vector2value.png"}, {"Vector to polar", "vector2polar.png"}},
     .left = {vectorIn("Vector")},
     .right = {out("x").under(1, "Length"), out("y").under(1, "Direction/deg")}},
    {.mainType = 21,
     .mainName = "Vector",
     .subTypes = {{"Vector display", "vectorview.png"}},
     .left = {vectorIn("I1")},
     .params = {"background", "foreground"}},
    {.mainType = 46,
     .mainName = "Vector",
     .subTypes = {{"Vector*Vector", "vectorscalar.png"}},
     .left = {vectorIn("a"), vectorIn("b")},
     .right = {out("a*b")}},

    // Counter, time, generator, scope, gates, multiplexers, the smoothing filter, files, global
    // variables and the slider.
    {.mainType = 5,
     .mainName = "Counter",
     .subTypes = {{"Counter up", "counter_up.png"}, {"Counter down", "counter_down.png"}},
     .left = {in("Input"), in("Reset")},
     .right = {out("Output")},
     .params = {"countOnFallingEdge", "countOnRisingEdge", "resetOnStart"}},
    {.mainType = 1,
     .mainName = "Generator",
     .subTypes = {{"Square puls generator", "siggen_rect.png"},
                  {"Triangle puls generator", "siggen_tri.png"},
                  {"Sine generator", "siggen_sine.png"}},
     .right = {out("Output")},
     .params = {"ampSliderValue", "freqSliderValue", "pwSliderValue"}},
    {.mainType = 2,
     .mainName = "Scope",
     .subTypes = {{"Scope", "scope.png"}},
     .left = {in("I1"), in("I2"), in("I3")},
     .params = scopeParams()},
    {.mainType = 27,
     .mainName = "Filter",
     .subTypes = {{"Smooth", "smooth.png"}},
     .left = {in("I1")},
     .right = {out("O1")},
     .params = {"depth"}},
    {.mainType = 30,
     .mainName = "Logic",
     .subTypes = {{"Value-Multiplexer", "multiplexer.png"}},
     .left = {in("I1"), in("Select")},
     .right = {out("O1"), out("O2")}},
    {.mainType = 31,
     .mainName = "Logic",
     .subTypes = {{"Value-Demultiplexer", "demultiplexer.png"}},
     .left = {in("Select"), in("I1"), in("I2")},
     .right = {out("O1")}},
    {.mainType = 40, .mainName = "NOT", .subTypes = {{"NOT", "inv.png"}}, .left = {in("a")}, .right = {out("not a")}},
    {.mainType = 41,
     .mainName = "Time",
     .subTypes = {{"Time", "time.png"}},
     .left = {in("reset")},
     .right = {out("ms from reset")}},
    {.mainType = 48,
     .mainName = "Logo4to1_1",
     .subTypes = {{"AND", "logo_and.png"},
                  {"AND FL", "logo_and_fl.png"},
                  {"NAND", "logo_nand.png"},
                  {"NAND FL", "logo_nand_fl.png"}},
     .left = {in("1", 1), in("2", 1), in("3", 1), in("4", 1)},
     .right = {out("Q")}},
    {.mainType = 49,
     .mainName = "Logo4to1_0",
     .subTypes = {{"OR", "logo_or.png"}, {"NOR", "logo_nor.png"}},
     .left = {in("1"), in("2"), in("3"), in("4")},
     .right = {out("Q")}},
    {.mainType = 50,
     .mainName = "Logo2to1_0",
     .subTypes = {{"XOR", "logo_xor.png"}},
     .left = {in("1"), in("2")},
     .right = {out("Q")}},
    {.mainType = 51,
     .mainName = "Logo3to1",
     .subTypes = {{"RS", "logo_rs.png"}},
     .left = {in("S"), in("R"), in("Par")},
     .right = {out("Q")}},
    {.mainType = 52,
     .mainName = "Value writer",
     .subTypes = {{"Value writer", "valuewriter.png"}},
     .left = {in("1")},
     .params = {"filename"}},
    {.mainType = 53,
     .mainName = "Value reader",
     .subTypes = {{"Value reader", "valuereader.png"}},
     .right = {out("1")},
     .params = {"filename"}},
    {.mainType = 54,
     .mainName = "Global In",
     .subTypes = {{"Global In", "globalvariable_in.png"}},
     .left = {in("value")},
     .params = {"current"}},
    {.mainType = 55,
     .mainName = "Global Out",
     .subTypes = {{"Global Out", "globalvariable_out.png"}},
     .right = {out("value")},
     .params = {"current"}},
    {.mainType = 64,
     .mainName = "Slider",
     .subTypes = {{"Slider", "slider.png"}},
     .right = {out("Value")},
     .params = {"max", "min", "value"}},
};

// GoogleTest wants each case name to be unique and made of letters, digits and underscores. The
// main name alone would not do: "Vector" stands in several entries, and "Value writer" has a
// space.
INSTANTIATE_TEST_SUITE_P(Blocks, BlockFileFormats, ::testing::ValuesIn(FORMATS), testName);

// A block of this folder added to the table without its file format above or without its
// pictures fails here, by name, and not only in the window's palette tests.
TEST(BlockRegistry, EveryRowOfTheFolderHasItsFileFormatAndPictures)
{
    // The faults come back as a list and are printed one per line, so a single run shows them all
    // and not just the first.
    const QStringList faults = fileFormatFaults(BlockFolder::Blocks, FORMATS, "tests/blocks/registry_test.cpp");
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The flow-control elements' file format is the chart file's (tests/model); their rows still need
// their pictures and numbers of their own.
TEST(BlockRegistry, FlowControlElementsHaveTheirPictures)
{
    // Filled from the table's own rows, so a new flow-control element is covered without an edit
    // here.
    QMap<unsigned short, QString> elements;
    for (const BlockTypeRow& row : blockTypeTable()) {
        if (row.folder == BlockFolder::Model)
            elements.insert(row.mainType(), row.descriptor().getMainName());
    }
    const QStringList faults = blockTypeFaults(BlockFolder::Model, elements, "tests/model");
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every type of the table, whatever its folder: the row's class and dialog are what the registry
// and the dialog view get.
class TableTypes : public ::testing::TestWithParam<BlockTypeRow>
{
protected:
    // Runs before each case, so registering has to succeed again and again: the same factory on
    // its own main type counts as success. A failed ASSERT here skips the test body.
    void SetUp() override { ASSERT_TRUE(registerBlockTypes()); }
};

TEST_P(TableTypes, RegistryCreatesTheRowsClassWithItsDialog)
{
    const BlockTypeRow& row = GetParam();
    // Flow-control elements have their factories in ChartNode's own map, not in StateNode's, so
    // the checks further down do not apply to them.
    if (row.kind == BlockTypeRow::FlowControlElement) {
        ChartNode::registerTypes(); // they enter themselves
        EXPECT_TRUE(ChartNode::createFunctions().contains(row.mainType()));
        return;
    }
    // For a main type that is not in the map, value() gives a default-made factory, so a forgotten
    // registration shows up as a mismatch here.
    EXPECT_EQ(StateNode::createFunctions().value(row.mainType()), row.factory);
    BlockHarness h;
    StateNode* node = h.add(row.mainType());
    ASSERT_NE(node, nullptr);
    // typeid on the dereferenced pointer gives the class of the object made, not StateNode, so a
    // factory that builds the wrong class is caught. It needs a non-null pointer, which the ASSERT
    // above makes sure of.
    EXPECT_EQ(demangled(typeid(*node)), row.className());
    if (!row.dialog)
        return;
    // A maker whose dialog does not fit the block gives nothing, and the block would silently
    // open the default dialog instead.
    DialogView view(nullptr);
    QWidget* dialog = row.dialog(&view, node);
    EXPECT_NE(dialog, nullptr);
    // Deleted while the view and the block, both passed to its maker, still exist. After a failed
    // check the pointer is null, and deleting null does nothing.
    delete dialog;
}

// Names each case after the row's class, so a failure reads .../ValueMultiplexer and not a bare
// index. Two rows of the same class would give the same name twice, which GoogleTest does not
// accept.
std::string tableRowName(const ::testing::TestParamInfo<BlockTypeRow>& info)
{
    return info.param.className();
}

// begin() and end() come from two separate calls, so blockTypeTable() has to refer to the same
// container each time.
INSTANTIATE_TEST_SUITE_P(Table, TableTypes, ::testing::ValuesIn(blockTypeTable().begin(), blockTypeTable().end()),
                         tableRowName);

TEST(BlockRegistry, RetiredMainTypesHaveNoFactory)
{
    // Registered first, so that a missing factory means the type is retired and not merely that
    // nothing has been entered yet.
    registerBlockTypes();
    // The loop below passes on an empty list, so 39 is looked for by name. Files with that type
    // still load, but as main type 48, 49 or 50.
    EXPECT_NE(std::ranges::find(retiredMainTypes(), 39), retiredMainTypes().end()); // the old logic block
    for (unsigned short retired : retiredMainTypes())
        EXPECT_FALSE(StateNode::createFunctions().contains(retired)) << retired;
}

// A second type on a taken main type would load users' blocks as the wrong class.
TEST(BlockRegistry, RefusesASecondTypeOnATakenMainType)
{
    // Makes sure that 38 and 16 are taken, whichever test ran before; the refusal below depends on
    // it.
    ASSERT_TRUE(registerBlockTypes());
    const StateNode::Factory abs = tableRow(38)->factory;
    const StateNode::Factory compare = tableRow(16)->factory;
    EXPECT_FALSE(StateNode::registerType(38, compare));
    // A refusal must also leave the first factory in place, which the return value alone does not
    // show.
    EXPECT_EQ(StateNode::createFunctions().value(38), abs);
    EXPECT_TRUE(StateNode::registerType(38, abs)); // the same type again changes nothing

    // The largest value of a 16-bit main type. The check below it ensures that no real block uses
    // the number, as the last line of this test removes its entry.
    const unsigned short unused = 65535;
    ASSERT_FALSE(StateNode::createFunctions().contains(unused));
    // The compare factory already serves main type 16. It is accepted here as well, because what
    // may not be taken twice is the number, not the factory.
    EXPECT_TRUE(StateNode::registerType(unused, compare));
    EXPECT_FALSE(StateNode::registerType(unused, abs));
    EXPECT_EQ(StateNode::createFunctions().value(unused), compare);
    // The map outlives this test. Left in, the entry would be seen by later tests, and a repeated
    // run in the same process would stop at the ASSERT above.
    StateNode::createFunctions().remove(unused);
}

} // namespace
