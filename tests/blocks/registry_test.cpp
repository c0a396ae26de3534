// The block types as project files know them: main type, sub-types in order, slots per side in
// order with kind and direction, and parameter keys. A change here silently rewires or breaks
// users' files, so every function block of this folder has its file format here; the classes,
// factories and dialogs come from the table of block types.

#include "blocktypetable.h"
#include "dialogview.h"
#include "nodes/chart/chartnode.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

void PrintTo(const BlockTypeRow& row, std::ostream* os)
{
    *os << row.className();
}

namespace {

struct ExpectedSlot
{
    QString name;
    IoDir_t::iodir_t dir;
    NetDock_t::netdock_t kind;
    float defaultValue;
    Vector defaultVector = Vector();
};

ExpectedSlot in(const QString& name, float def = 0)
{
    return {name, IoDir_t::INPUT, NetDock_t::VALUESLOT, def};
}
ExpectedSlot out(const QString& name, float def = 0)
{
    return {name, IoDir_t::OUTPUT, NetDock_t::VALUESLOT, def};
}
ExpectedSlot vin(const QString& name)
{
    return {name, IoDir_t::INPUT, NetDock_t::VECTORSLOT, 0};
}
ExpectedSlot vout(const QString& name, Vector def = Vector())
{
    return {name, IoDir_t::OUTPUT, NetDock_t::VECTORSLOT, 0, def};
}

struct ExpectedSubType
{
    QString name;
    QString icon;
};

struct ExpectedType
{
    unsigned short mainType;
    QString mainName;
    QList<ExpectedSubType> subTypes;
    QList<ExpectedSlot> left;
    QList<ExpectedSlot> right;
    QStringList paramKeys; // what a new block saves
};

const BlockTypeRow& tableRow(unsigned short mainType)
{
    for (const BlockTypeRow& row : blockTypeTable()) {
        if (row.kind == BlockTypeRow::FunctionBlock && row.mainType() == mainType)
            return row;
    }
    static const BlockTypeRow none{};
    return none;
}

void PrintTo(const ExpectedType& row, std::ostream* os)
{
    *os << row.mainType;
}

ExpectedType expected(unsigned short mainType, QString mainName)
{
    return {mainType, std::move(mainName), {}, {}, {}, {}};
}

void vectorRows(QList<ExpectedType>& rows)
{
    ExpectedType vc = expected(22, "Vector");
    vc.subTypes = {{"Vectorconstant", "vectorconst.png"}};
    vc.right = {vout("O1", Vector(1, 0, Vector::CARTESIAN))};
    vc.paramKeys = {"system", "x", "y"};
    rows << vc;

    ExpectedType v2 = expected(23, "Vector");
    v2.subTypes = {{"cartesian to vector", "cartesian2vector.png"}, {"polar to vector", "polar2vector.png"}};
    v2.left = {in("x"), in("y")};
    v2.right = {vout("O1")};
    rows << v2;

    ExpectedType vm = expected(24, "Vector");
    vm.subTypes = {{"Addition", "vectoraddition.png"}, {"Subtraction", "vectorsubtraction.png"}};
    vm.left = {vin("I1"), vin("I2")};
    vm.right = {vout("O1")};
    rows << vm;

    ExpectedType vs = expected(25, "Vector");
    vs.subTypes = {
        {"Scalar*Vector", "valueXvector.png"}, {"Set length", "setvectorlength.png"}, {"Rotate", "vectorrotation.png"}};
    vs.left = {vin("I1"), in("I2")};
    vs.right = {vout("O1")};
    rows << vs;

    ExpectedType tf = expected(26, "Transfer");
    tf.subTypes = {{"Transferfunction", "transferfunction.png"}};
    tf.left = {in("I1")};
    tf.right = {out("O1")};
    tf.paramKeys = {"count", "x0", "x1", "xmax", "xmin", "y0", "y1", "ymax", "ymin"};
    rows << tf;

    ExpectedType v2v = expected(28, "Vector");
    v2v.subTypes = {{"Vector to cartesian", "vector2value.png"}, {"Vector to polar", "vector2polar.png"}};
    v2v.left = {vin("Vector")};
    v2v.right = {out("x"), out("y")};
    rows << v2v;

    ExpectedType view = expected(21, "Vector");
    view.subTypes = {{"Vector display", "vectorview.png"}};
    view.left = {vin("I1")};
    view.paramKeys = {"background", "foreground"};
    rows << view;

    ExpectedType dot = expected(46, "Vector");
    dot.subTypes = {{"Vector*Vector", "vectorscalar.png"}};
    dot.left = {vin("a"), vin("b")};
    dot.right = {out("a*b")};
    rows << dot;
}

// Counter, time, gates, multiplexers and the smoothing filter.
void logicRows(QList<ExpectedType>& rows)
{
    ExpectedType cnt = expected(5, "Counter");
    cnt.subTypes = {{"Counter up", "counter_up.png"}, {"Counter down", "counter_down.png"}};
    cnt.left = {in("Input"), in("Reset")};
    cnt.right = {out("Output")};
    cnt.paramKeys = {"countOnFallingEdge", "countOnRisingEdge", "resetOnStart"};
    rows << cnt;

    ExpectedType gen = expected(1, "Generator");
    gen.subTypes = {{"Square puls generator", "siggen_rect.png"},
                    {"Triangle puls generator", "siggen_tri.png"},
                    {"Sine generator", "siggen_sine.png"}};
    gen.right = {out("Output")};
    gen.paramKeys = {"ampSliderValue", "freqSliderValue", "pwSliderValue"};
    rows << gen;

    ExpectedType sc = expected(2, "Scope");
    sc.subTypes = {{"Scope", "scope.png"}};
    sc.left = {in("I1"), in("I2"), in("I3")};
    for (const char* ch : {"0", "1", "2"}) {
        for (const char* k : {"channelEnable", "paramsShown", "positionYsliderValue", "scaleYdialValue", "trigger",
                              "triggerPoint", "triggerSliderValue"})
            sc.paramKeys << QString::fromLatin1(k) + ch;
    }
    sc.paramKeys << "timeScaleDialValue"
                 << "timeShown";
    sc.paramKeys.sort();
    rows << sc;

    ExpectedType s = expected(27, "Filter");
    s.subTypes = {{"Smooth", "smooth.png"}};
    s.left = {in("I1")};
    s.right = {out("O1")};
    s.paramKeys = {"depth"};
    rows << s;

    ExpectedType mux = expected(30, "Logic");
    mux.subTypes = {{"Value-Multiplexer", "multiplexer.png"}};
    mux.left = {in("I1"), in("Select")};
    mux.right = {out("O1"), out("O2")};
    rows << mux;

    ExpectedType demux = expected(31, "Logic");
    demux.subTypes = {{"Value-Demultiplexer", "demultiplexer.png"}};
    demux.left = {in("Select"), in("I1"), in("I2")};
    demux.right = {out("O1")};
    rows << demux;

    ExpectedType inv = expected(40, "NOT");
    inv.subTypes = {{"NOT", "inv.png"}};
    inv.left = {in("a")};
    inv.right = {out("not a")};
    rows << inv;

    ExpectedType t = expected(41, "Time");
    t.subTypes = {{"Time", "time.png"}};
    t.left = {in("reset")};
    t.right = {out("ms from reset")};
    rows << t;

    ExpectedType and4 = expected(48, "Logo4to1_1");
    and4.subTypes = {{"AND", "logo_and.png"},
                     {"AND FL", "logo_and_fl.png"},
                     {"NAND", "logo_nand.png"},
                     {"NAND FL", "logo_nand_fl.png"}};
    and4.left = {in("1", 1), in("2", 1), in("3", 1), in("4", 1)};
    and4.right = {out("Q")};
    rows << and4;

    ExpectedType or4 = expected(49, "Logo4to1_0");
    or4.subTypes = {{"OR", "logo_or.png"}, {"NOR", "logo_nor.png"}};
    or4.left = {in("1"), in("2"), in("3"), in("4")};
    or4.right = {out("Q")};
    rows << or4;

    ExpectedType xor2 = expected(50, "Logo2to1_0");
    xor2.subTypes = {{"XOR", "logo_xor.png"}};
    xor2.left = {in("1"), in("2")};
    xor2.right = {out("Q")};
    rows << xor2;

    ExpectedType rs = expected(51, "Logo3to1");
    rs.subTypes = {{"RS", "logo_rs.png"}};
    rs.left = {in("S"), in("R"), in("Par")};
    rs.right = {out("Q")};
    rows << rs;

    ExpectedType writer = expected(52, "Value writer");
    writer.subTypes = {{"Value writer", "valuewriter.png"}};
    writer.left = {in("1")};
    writer.paramKeys = {"filename"};
    rows << writer;

    ExpectedType reader = expected(53, "Value reader");
    reader.subTypes = {{"Value reader", "valuereader.png"}};
    reader.right = {out("1")};
    reader.paramKeys = {"filename"};
    rows << reader;

    ExpectedType gin = expected(54, "Global In");
    gin.subTypes = {{"Global In", "globalvariable_in.png"}};
    gin.left = {in("value")};
    gin.paramKeys = {"current"};
    rows << gin;

    ExpectedType gout = expected(55, "Global Out");
    gout.subTypes = {{"Global Out", "globalvariable_out.png"}};
    gout.right = {out("value")};
    gout.paramKeys = {"current"};
    rows << gout;

    ExpectedType slider = expected(64, "Slider");
    slider.subTypes = {{"Slider", "slider.png"}};
    slider.right = {out("Value")};
    slider.paramKeys = {"max", "min", "value"};
    rows << slider;
}

QList<ExpectedType> catalogue()
{
    QList<ExpectedType> rows;

    ExpectedType c = expected(6, "Constant");
    c.subTypes = {{"Constant", "const.png"}};
    c.right = {out("Output")};
    c.paramKeys = {"row", "value"};
    rows << c;

    ExpectedType e = expected(8, "Exit");
    e.subTypes = {{"Exit A", "exit_a.png"}, {"Exit B", "exit_b.png"}, {"Exit C", "exit_c.png"}};
    e.left = {in("x")};
    rows << e;

    ExpectedType m = expected(15, "Math");
    m.subTypes = {{"Division", "basicmath_devide.png"}, {"Modulo", "basicmath_modulo.png"}};
    m.left = {in("I1"), in("I2")};
    m.right = {out("O1")};
    rows << m;

    ExpectedType cmp = expected(16, "Compare");
    cmp.subTypes = {{"Greater", "compare_greater.png"},
                    {"Less", "compare_less.png"},
                    {"Greater equal", "compare_greater_equal.png"},
                    {"Less equal", "compare_less_equal.png"},
                    {"Equal", "compare_equal.png"},
                    {"Not equal", "compare_not_equal.png"}};
    cmp.left = {in("I1"), in("I2")};
    cmp.right = {out("O1")};
    rows << cmp;

    ExpectedType m2 = expected(20, "Math");
    m2.subTypes = {{"Addition", "basicmath_plus.png"},
                   {"Subtraction", "basicmath_minus.png"},
                   {"Multiplication", "basicmath_times.png"},
                   {"Minimum", "basicmath_min.png"},
                   {"Maximum", "basicmath_max.png"}};
    m2.left = {in("I1"), in("I2")};
    m2.right = {out("O1")};
    rows << m2;

    ExpectedType a = expected(38, "Abs");
    a.subTypes = {{"Abs", "abs.png"}};
    a.left = {in("x")};
    a.right = {out("y")};
    rows << a;

    vectorRows(rows);
    logicRows(rows);
    return rows;
}

QString describeSlot(unsigned side, unsigned index, const QString& name, unsigned dir, int kind, float def,
                     const Vector& vectorDefault)
{
    QString text = QStringLiteral("side %1 #%2 \"%3\" dir %4 kind %5 default %6")
                       .arg(side)
                       .arg(index)
                       .arg(name)
                       .arg(dir)
                       .arg(kind)
                       .arg(double(def));
    if (kind == NetDock_t::VECTORSLOT)
        text += QStringLiteral(" (%1, %2)").arg(double(vectorDefault.getX())).arg(double(vectorDefault.getY()));
    return text + QLatin1Char('\n');
}

// The file-format view of a type, so a mismatch shows the whole difference at once.
QString describe(const NodeDescriptor& d)
{
    QString text =
        QStringLiteral("type %1 \"%2\" parents %3\n").arg(d.getMainType()).arg(d.getMainName()).arg(d.getParentTypes());
    for (unsigned i = 0; i < d.numSubTypes(); ++i)
        text += QStringLiteral("sub %1 \"%2\" %3\n").arg(i).arg(d.getSubName(i), d.getSubIconFile(i));
    for (unsigned n = 0; n < d.numSlots(); ++n) {
        const SlotDescriptor& s = d.getSlot(n);
        text += describeSlot(s.side, s.index, s.name(0), s.direction, s.kind, s.defaultValue, s.defaultVector);
    }
    return text;
}

QString describe(const ExpectedType& row)
{
    QString text = QStringLiteral("type %1 \"%2\" parents %3\n").arg(row.mainType).arg(row.mainName).arg(5);
    for (int i = 0; i < row.subTypes.size(); ++i)
        text += QStringLiteral("sub %1 \"%2\" %3\n").arg(i).arg(row.subTypes[i].name, row.subTypes[i].icon);
    const std::pair<SlotPosition_t::slotposition_t, const QList<ExpectedSlot>*> sides[] = {
        {SlotPosition_t::LEFT, &row.left}, {SlotPosition_t::RIGHT, &row.right}};
    for (const auto& [side, list] : sides) {
        for (int i = 0; i < list->size(); ++i) {
            const ExpectedSlot& s = list->at(i);
            text += describeSlot(side, unsigned(i), s.name, s.dir, s.kind, s.defaultValue, s.defaultVector);
        }
    }
    return text;
}

std::string demangled(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 ? name.get() : type.name();
}

std::string className(unsigned short mainType)
{
    const BlockTypeRow& row = tableRow(mainType);
    return row.descriptor ? row.className() : "MainType" + std::to_string(mainType);
}

class BlockTypes : public ::testing::TestWithParam<ExpectedType>
{
protected:
    void SetUp() override { ASSERT_TRUE(registerBlockTypes()); }
};

TEST_P(BlockTypes, DescriptorMatchesTheFileFormat)
{
    const ExpectedType& row = GetParam();
    const BlockTypeRow& type = tableRow(row.mainType);
    ASSERT_NE(type.descriptor, nullptr) << "no function block in the table has main type " << row.mainType;
    EXPECT_EQ(describe(type.descriptor()).toStdString(), describe(row).toStdString());
    // Asking again copies the same type and leaves the registry as it was.
    EXPECT_EQ(describe(type.descriptor()).toStdString(), describe(type.descriptor()).toStdString());
    EXPECT_EQ(StateNode::createFunctions().value(row.mainType), type.factory);
}

TEST_P(BlockTypes, RegistryCreatesEverySubTypeAsItsClass)
{
    const ExpectedType& row = GetParam();
    BlockHarness h;
    for (unsigned short sub = 0; sub < row.subTypes.size(); ++sub) {
        SCOPED_TRACE(row.subTypes[sub].name.toStdString());
        StateNode* node = h.add(row.mainType, sub);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(demangled(typeid(*node)), className(row.mainType));
        const NodeDescriptor& d = node->getDescriptor();
        EXPECT_EQ(d.getSubType(), sub);
        EXPECT_EQ(d.getMainName(), QStringLiteral("%1 (%2)").arg(row.subTypes[sub].name).arg(node->getId() + 10));
        EXPECT_EQ(d.getHelp(), 100000 + 10 * row.mainType + sub);
        EXPECT_EQ(node->saveParams().keys(), row.paramKeys);
    }
}

std::string rowName(const ::testing::TestParamInfo<ExpectedType>& info)
{
    return className(info.param.mainType);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BlockTypes, ::testing::ValuesIn(catalogue()), rowName);

// A block of this folder added to the table without its file format above or without its
// pictures fails here, by name, and not only in the window's palette tests.
TEST(BlockRegistry, EveryRowOfTheFolderHasItsFileFormatAndPictures)
{
    QMap<unsigned short, QString> described;
    for (const ExpectedType& type : catalogue())
        described.insert(type.mainType, type.mainName);
    const QStringList faults = blockTypeFaults(BlockFolder::Blocks, described, "tests/blocks/registry_test.cpp");
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The flow-control elements' file format is the chart file's (tests/model); their rows still need
// their pictures and numbers of their own.
TEST(BlockRegistry, FlowControlElementsHaveTheirPictures)
{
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
    void SetUp() override { ASSERT_TRUE(registerBlockTypes()); }
};

TEST_P(TableTypes, RegistryCreatesTheRowsClassWithItsDialog)
{
    const BlockTypeRow& row = GetParam();
    if (row.kind == BlockTypeRow::FlowControlElement) {
        ChartNode::registerTypes(); // they enter themselves
        EXPECT_TRUE(ChartNode::createFunctions().contains(row.mainType()));
        return;
    }
    EXPECT_EQ(StateNode::createFunctions().value(row.mainType()), row.factory);
    BlockHarness h;
    StateNode* node = h.add(row.mainType());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(demangled(typeid(*node)), row.className());
    if (!row.dialog)
        return;
    // A maker whose dialog does not fit the block gives nothing, and the block would silently
    // open the default dialog instead.
    DialogView view(nullptr);
    QWidget* dialog = row.dialog(&view, node);
    EXPECT_NE(dialog, nullptr);
    delete dialog;
}

std::string tableRowName(const ::testing::TestParamInfo<BlockTypeRow>& info)
{
    return info.param.className();
}

INSTANTIATE_TEST_SUITE_P(Table, TableTypes, ::testing::ValuesIn(blockTypeTable().begin(), blockTypeTable().end()),
                         tableRowName);

TEST(BlockRegistry, RetiredMainTypesHaveNoFactory)
{
    registerBlockTypes();
    EXPECT_NE(std::ranges::find(retiredMainTypes(), 39), retiredMainTypes().end()); // the old logic block
    for (unsigned short retired : retiredMainTypes())
        EXPECT_FALSE(StateNode::createFunctions().contains(retired)) << retired;
}

// A second type on a taken main type would load users' blocks as the wrong class.
TEST(BlockRegistry, RefusesASecondTypeOnATakenMainType)
{
    ASSERT_TRUE(registerBlockTypes());
    const StateNode::Factory abs = tableRow(38).factory;
    const StateNode::Factory compare = tableRow(16).factory;
    EXPECT_FALSE(StateNode::registerType(38, compare));
    EXPECT_EQ(StateNode::createFunctions().value(38), abs);
    EXPECT_TRUE(StateNode::registerType(38, abs)); // the same type again changes nothing

    const unsigned short unused = 65535;
    ASSERT_FALSE(StateNode::createFunctions().contains(unused));
    EXPECT_TRUE(StateNode::registerType(unused, compare));
    EXPECT_FALSE(StateNode::registerType(unused, abs));
    EXPECT_EQ(StateNode::createFunctions().value(unused), compare);
    StateNode::createFunctions().remove(unused);
}

} // namespace
