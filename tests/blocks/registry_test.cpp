// The block types as project files know them: main type, sub-types in order, slots per side in
// order with kind and direction, and parameter keys. A change here silently rewires or breaks
// users' files, so every block type has a row; later blocks add theirs to the table.

#include "blocks/abs.h"
#include "blocks/basicmath.h"
#include "blocks/basicmath2.h"
#include "blocks/compare.h"
#include "blocks/const.h"
#include "blocks/counter.h"
#include "blocks/exit.h"
#include "blocks/globalvariable_in.h"
#include "blocks/globalvariable_out.h"
#include "blocks/logicinv.h"
#include "blocks/logo2to1_0.h"
#include "blocks/logo3to1.h"
#include "blocks/logo4to1_0.h"
#include "blocks/logo4to1_1.h"
#include "blocks/slider.h"
#include "blocks/scope/scope.h"
#include "blocks/siggen.h"
#include "blocks/smooth.h"
#include "blocks/time.h"
#include "blocks/transferfunction/transferfunction.h"
#include "blocks/value2vector.h"
#include "blocks/valuedemultiplexer.h"
#include "blocks/valuemultiplexer.h"
#include "blocks/valuereader.h"
#include "blocks/valuewriter.h"
#include "blocks/vector2value.h"
#include "blocks/vectorconst.h"
#include "blocks/vectormath.h"
#include "blocks/vectorscalar.h"
#include "blocks/vectorscalarvector.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <QStringList>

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
    const char* className;
    unsigned short mainType;
    NodeDescriptor (*descriptor)();
    StateNode::Factory factory;
    bool (*isClass)(const Node*);
    QString mainName;
    QList<ExpectedSubType> subTypes;
    QList<ExpectedSlot> left;
    QList<ExpectedSlot> right;
    QStringList paramKeys; // what a new block saves
};

void PrintTo(const ExpectedType& row, std::ostream* os)
{
    *os << row.className;
}

template <typename Block>
bool isA(const Node* node)
{
    return dynamic_cast<const Block*>(node) != nullptr;
}

template <typename Block>
ExpectedType expectedType(unsigned short mainType, StateNode::Factory factory, const char* className, QString mainName)
{
    return {className, mainType, &Block::descriptor, factory, &isA<Block>, std::move(mainName), {}, {}, {}, {}};
}

void vectorRows(QList<ExpectedType>& rows)
{
    ExpectedType vc = expectedType<VectorConst>(22, VectorConst_create, "VectorConst", "Vector");
    vc.subTypes = {{"Vectorconstant", "vectorconst.png"}};
    vc.right = {vout("O1", Vector(1, 0, Vector::CARTESIAN))};
    vc.paramKeys = {"system", "x", "y"};
    rows << vc;

    ExpectedType v2 = expectedType<Value2Vector>(23, Value2Vector_create, "Value2Vector", "Vector");
    v2.subTypes = {{"cartesian to vector", "cartesian2vector.png"}, {"polar to vector", "polar2vector.png"}};
    v2.left = {in("x"), in("y")};
    v2.right = {vout("O1")};
    rows << v2;

    ExpectedType vm = expectedType<VectorMath>(24, VectorMath_create, "VectorMath", "Vector");
    vm.subTypes = {{"Addition", "vectoraddition.png"}, {"Subtraction", "vectorsubtraction.png"}};
    vm.left = {vin("I1"), vin("I2")};
    vm.right = {vout("O1")};
    rows << vm;

    ExpectedType vs = expectedType<VectorScalarVector>(25, VectorScalarVector_create, "VectorScalarVector", "Vector");
    vs.subTypes = {
        {"Scalar*Vector", "valueXvector.png"}, {"Set length", "setvectorlength.png"}, {"Rotate", "vectorrotation.png"}};
    vs.left = {vin("I1"), in("I2")};
    vs.right = {vout("O1")};
    rows << vs;

    ExpectedType tf = expectedType<TransferFunction>(26, TransferFunction_create, "TransferFunction", "Transfer");
    tf.subTypes = {{"Transferfunction", "transferfunction.png"}};
    tf.left = {in("I1")};
    tf.right = {out("O1")};
    tf.paramKeys = {"count", "x0", "x1", "xmax", "xmin", "y0", "y1", "ymax", "ymin"};
    rows << tf;

    ExpectedType v2v = expectedType<Vector2Value>(28, Vector2Value_create, "Vector2Value", "Vector");
    v2v.subTypes = {{"Vector to cartesian", "vector2value.png"}, {"Vector to polar", "vector2polar.png"}};
    v2v.left = {vin("Vector")};
    v2v.right = {out("x"), out("y")};
    rows << v2v;

    ExpectedType dot = expectedType<VectorScalar>(46, VectorScalar_create, "VectorScalar", "Vector");
    dot.subTypes = {{"Vector*Vector", "vectorscalar.png"}};
    dot.left = {vin("a"), vin("b")};
    dot.right = {out("a*b")};
    rows << dot;
}

// Counter, time, gates, multiplexers and the smoothing filter.
void logicRows(QList<ExpectedType>& rows)
{
    ExpectedType cnt = expectedType<Counter>(5, counter_create, "Counter", "Counter");
    cnt.subTypes = {{"Counter up", "counter_up.png"}, {"Counter down", "counter_down.png"}};
    cnt.left = {in("Input"), in("Reset")};
    cnt.right = {out("Output")};
    cnt.paramKeys = {"countOnFallingEdge", "countOnRisingEdge", "resetOnStart"};
    rows << cnt;

    ExpectedType gen = expectedType<Siggen>(1, siggen_create, "Siggen", "Generator");
    gen.subTypes = {{"Square puls generator", "siggen_rect.png"},
                    {"Triangle puls generator", "siggen_tri.png"},
                    {"Sine generator", "siggen_sine.png"}};
    gen.right = {out("Output")};
    gen.paramKeys = {"ampSliderValue", "freqSliderValue", "pwSliderValue"};
    rows << gen;

    ExpectedType sc = expectedType<Scope>(2, scope_create, "Scope", "Scope");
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

    ExpectedType s = expectedType<Smooth>(27, Smooth_create, "Smooth", "Filter");
    s.subTypes = {{"Smooth", "smooth.png"}};
    s.left = {in("I1")};
    s.right = {out("O1")};
    s.paramKeys = {"depth"};
    rows << s;

    ExpectedType mux = expectedType<ValueMultiplexer>(30, ValueMultiplexer_create, "ValueMultiplexer", "Logic");
    mux.subTypes = {{"Value-Multiplexer", "multiplexer.png"}};
    mux.left = {in("I1"), in("Select")};
    mux.right = {out("O1"), out("O2")};
    rows << mux;

    ExpectedType demux = expectedType<ValueDemultiplexer>(31, ValueDemultiplexer_create, "ValueDemultiplexer", "Logic");
    demux.subTypes = {{"Value-Demultiplexer", "demultiplexer.png"}};
    demux.left = {in("Select"), in("I1"), in("I2")};
    demux.right = {out("O1")};
    rows << demux;

    ExpectedType inv = expectedType<LogicInv>(40, LogicInv_create, "LogicInv", "NOT");
    inv.subTypes = {{"NOT", "inv.png"}};
    inv.left = {in("a")};
    inv.right = {out("not a")};
    rows << inv;

    ExpectedType t = expectedType<Time>(41, Time_create, "Time", "Time");
    t.subTypes = {{"Time", "time.png"}};
    t.left = {in("reset")};
    t.right = {out("ms from reset")};
    rows << t;

    ExpectedType and4 = expectedType<Logo4to1_1>(48, Logo4to1_1_create, "Logo4to1_1", "Logo4to1_1");
    and4.subTypes = {{"AND", "logo_and.png"},
                     {"AND FL", "logo_and_fl.png"},
                     {"NAND", "logo_nand.png"},
                     {"NAND FL", "logo_nand_fl.png"}};
    and4.left = {in("1", 1), in("2", 1), in("3", 1), in("4", 1)};
    and4.right = {out("Q")};
    rows << and4;

    ExpectedType or4 = expectedType<Logo4to1_0>(49, Logo4to1_0_create, "Logo4to1_0", "Logo4to1_0");
    or4.subTypes = {{"OR", "logo_or.png"}, {"NOR", "logo_nor.png"}};
    or4.left = {in("1"), in("2"), in("3"), in("4")};
    or4.right = {out("Q")};
    rows << or4;

    ExpectedType xor2 = expectedType<Logo2to1_0>(50, Logo2to1_0_create, "Logo2to1_0", "Logo2to1_0");
    xor2.subTypes = {{"XOR", "logo_xor.png"}};
    xor2.left = {in("1"), in("2")};
    xor2.right = {out("Q")};
    rows << xor2;

    ExpectedType rs = expectedType<Logo3to1>(51, Logo3to1_create, "Logo3to1", "Logo3to1");
    rs.subTypes = {{"RS", "logo_rs.png"}};
    rs.left = {in("S"), in("R"), in("Par")};
    rs.right = {out("Q")};
    rows << rs;

    ExpectedType writer = expectedType<ValueWriter>(52, ValueWriter_create, "ValueWriter", "Value writer");
    writer.subTypes = {{"Value writer", "valuewriter.png"}};
    writer.left = {in("1")};
    writer.paramKeys = {"filename"};
    rows << writer;

    ExpectedType reader = expectedType<ValueReader>(53, ValueReader_create, "ValueReader", "Value reader");
    reader.subTypes = {{"Value reader", "valuereader.png"}};
    reader.right = {out("1")};
    reader.paramKeys = {"filename"};
    rows << reader;

    ExpectedType gin = expectedType<GlobalVariable_In>(54, GlobalVariable_In_create, "GlobalVariable_In", "Global In");
    gin.subTypes = {{"Global In", "globalvariable_in.png"}};
    gin.left = {in("value")};
    gin.paramKeys = {"current"};
    rows << gin;

    ExpectedType gout =
        expectedType<GlobalVariable_Out>(55, GlobalVariable_Out_create, "GlobalVariable_Out", "Global Out");
    gout.subTypes = {{"Global Out", "globalvariable_out.png"}};
    gout.right = {out("value")};
    gout.paramKeys = {"current"};
    rows << gout;

    ExpectedType slider = expectedType<Slider>(64, Slider_create, "Slider", "Slider");
    slider.subTypes = {{"Slider", "slider.png"}};
    slider.right = {out("Value")};
    slider.paramKeys = {"max", "min", "value"};
    rows << slider;
}

QList<ExpectedType> catalogue()
{
    QList<ExpectedType> rows;

    ExpectedType c = expectedType<Const>(6, Const_create, "Const", "Constant");
    c.subTypes = {{"Constant", "const.png"}};
    c.right = {out("Output")};
    c.paramKeys = {"row", "value"};
    rows << c;

    ExpectedType e = expectedType<Exit>(8, Exit_create, "Exit", "Exit");
    e.subTypes = {{"Exit A", "exit_a.png"}, {"Exit B", "exit_b.png"}, {"Exit C", "exit_c.png"}};
    e.left = {in("x")};
    rows << e;

    ExpectedType m = expectedType<BasicMath>(15, BasicMath_create, "BasicMath", "Math");
    m.subTypes = {{"Division", "basicmath_devide.png"}, {"Modulo", "basicmath_modulo.png"}};
    m.left = {in("I1"), in("I2")};
    m.right = {out("O1")};
    rows << m;

    ExpectedType cmp = expectedType<Compare>(16, Compare_create, "Compare", "Compare");
    cmp.subTypes = {{"Greater", "compare_greater.png"},
                    {"Less", "compare_less.png"},
                    {"Greater equal", "compare_greater_equal.png"},
                    {"Less equal", "compare_less_equal.png"},
                    {"Equal", "compare_equal.png"},
                    {"Not equal", "compare_not_equal.png"}};
    cmp.left = {in("I1"), in("I2")};
    cmp.right = {out("O1")};
    rows << cmp;

    ExpectedType m2 = expectedType<BasicMath2>(20, BasicMath2_create, "BasicMath2", "Math");
    m2.subTypes = {{"Addition", "basicmath_plus.png"},
                   {"Subtraction", "basicmath_minus.png"},
                   {"Multiplication", "basicmath_times.png"},
                   {"Minimum", "basicmath_min.png"},
                   {"Maximum", "basicmath_max.png"}};
    m2.left = {in("I1"), in("I2")};
    m2.right = {out("O1")};
    rows << m2;

    ExpectedType a = expectedType<Abs>(38, Abs_create, "Abs", "Abs");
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

class BlockTypes : public ::testing::TestWithParam<ExpectedType>
{
protected:
    void SetUp() override { registerFunctionBlocks(); }
};

TEST_P(BlockTypes, DescriptorMatchesTheFileFormat)
{
    const ExpectedType& row = GetParam();
    EXPECT_EQ(describe(row.descriptor()).toStdString(), describe(row).toStdString());
    // Asking again copies the same type and leaves the registry as it was.
    EXPECT_EQ(describe(row.descriptor()).toStdString(), describe(row.descriptor()).toStdString());
    EXPECT_EQ(StateNode::createFunctions().value(row.mainType), row.factory);
}

TEST_P(BlockTypes, RegistryCreatesEverySubTypeAsItsClass)
{
    const ExpectedType& row = GetParam();
    BlockHarness h;
    for (unsigned short sub = 0; sub < row.subTypes.size(); ++sub) {
        SCOPED_TRACE(row.subTypes[sub].name.toStdString());
        StateNode* node = h.add(row.mainType, sub);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(row.isClass(node));
        const NodeDescriptor& d = node->getDescriptor();
        EXPECT_EQ(d.getSubType(), sub);
        EXPECT_EQ(d.getMainName(), QStringLiteral("%1 (%2)").arg(row.subTypes[sub].name).arg(node->getId() + 10));
        EXPECT_EQ(d.getHelp(), 100000 + 10 * row.mainType + sub);
        EXPECT_EQ(node->saveParams().keys(), row.paramKeys);
    }
}

std::string rowName(const ::testing::TestParamInfo<ExpectedType>& info)
{
    return info.param.className;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BlockTypes, ::testing::ValuesIn(catalogue()), rowName);

TEST(BlockRegistry, RetiredLogicTypeHasNoFactory)
{
    registerFunctionBlocks();
    EXPECT_FALSE(StateNode::createFunctions().contains(39));
}

} // namespace
