/*
 * Exercises the slots of nodes on a sheet, from creation through wiring and reading to their
 * datatips. The tests place probe nodes with block() and join them either with drawNet() for
 * finished nets or with startAt() for nets that have one end so far. They then ask a slot to judge
 * a net, to read a value through it or to call the nodes at its far end. Refusals and hints are
 * checked through the status recorder, so a test that looks at messages clears it before each
 * call.
 */
#include "nodes/slots/datatip.h"
#include "nodes/slots/transitionslot.h"
#include "nodes/slots/valueslot.h"
#include "nodes/slots/vectorslot.h"
#include "support/nettools.h"
#include "support/statusrecorder.h"
#include "support/testsheet.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

class SlotTest : public ::testing::Test
{
protected:
    // The x position grows with the node list, so blocks do not share a spot: with three nodes
    // listed, x is 100 + 60 * 3 = 280.
    ProbeNode* block(NetDock_t::netdock_t kind, int nIn, int nOut, float def = 0.0f)
    {
        ProbeNode* n = sheet.make<ProbeNode>(blockOf(kind, nIn, nOut, def));
        n->move(QPoint(100 + 60 * int(sheet.nodeList().size()), 200));
        return n;
    }
    // Makes a net with only one end attached, as it stands while a user is still drawing. The
    // fixture keeps it in drawn and deletes it, so callers must not delete it themselves.
    Net* startAt(NetDock* dock)
    {
        Net* net = new Net(sheet.canvas(), &sheet);
        net->setOuterPoint(dock);
        drawn.append(net);
        return net;
    }
    // Runs before the members are destroyed, so these nets go while the sheet they were built on
    // still exists. A net handed to the sheet has to leave drawn first.
    void TearDown() override { qDeleteAll(drawn); }

    // Members are destroyed in reverse order, so the recorder outlives the sheet.
    StatusRecorder status;
    TestSheet sheet;
    QList<Net*> drawn;
};

TEST_F(SlotTest, FactoryMakesOnlyTheSixKinds)
{
    ProbeNode* n = block(NetDock_t::VALUESLOT, 1, 0);
    // The kinds must match as whole numbers: 6 is refused although 22, 38, 70 and 134 contain all
    // its bits, and so is 14, which combines 10 and 6.
    for (int kind : {2, 6, 14, 0}) {
        SlotDescriptor d;
        d.kind = kind;
        EXPECT_EQ(Slot::create(sheet.canvas(), d, n), nullptr) << kind;
    }
    for (int kind : {22, 38, 70, 134, 10}) {
        SlotDescriptor d;
        d.kind = kind;
        std::unique_ptr<Slot> s(Slot::create(sheet.canvas(), d, n));
        ASSERT_NE(s, nullptr) << kind;
        EXPECT_EQ(s->getType(), kind);
    }
}

TEST_F(SlotTest, DataConnectionRules)
{
    ProbeNode* a = block(NetDock_t::VALUESLOT, 1, 1);
    ProbeNode* b = block(NetDock_t::VALUESLOT, 2, 1);
    ProbeNode* v = block(NetDock_t::VECTORSLOT, 1, 1);
    const QString denied = "Connection denied: ";

    Net* fromOutput = startAt(out(a));
    // Starts at the second input because the finished net below needs the first one occupied.
    Net* fromInput = startAt(in(b, 1));
    Net* vectorNet = startAt(out(v));
    drawNet(sheet, out(a), {}, in(b, 0));
    // The only net drawn on the sheet itself. It already has both ends, which the "Only one output
    // per net." case depends on.
    Net* complete = sheet.nets().first();

    struct Case
    {
        Slot* slot;
        const Net* net;
        bool ok;
        QString text;
    };
    // A null net asks whether a new net may begin at the slot, and success then leaves no message.
    // An occupied input refuses even that. An output that already feeds nets still accepts
    // another.
    const Case cases[] = {
        {in(b, 0), nullptr, false, denied + "Only one net per input."},
        {in(b, 0), fromOutput, false, denied + "Only one net per input."},
        {in(a), nullptr, true, QString()},
        {in(a), vectorNet, false, denied + "Incompatible datatypes."},
        {out(b), fromOutput, false, denied + "Only outputs."},
        {out(b), complete, false, denied + "Only one output per net."},
        {in(a), fromInput, false, denied + "Only inputs."},
        {out(a), fromInput, true, "Slot and net can be connected."},
        {in(a), fromOutput, true, "Slot and net can be connected."},
    };
    for (const Case& c : cases) {
        // Without this, a message left by the previous case could hide that a null net should
        // report nothing.
        status.clear();
        EXPECT_EQ(c.slot->allowsConnection(c.net), c.ok) << c.text.toStdString();
        EXPECT_EQ(status.last(), c.text);
        if (!c.ok) {
            EXPECT_EQ(c.slot->connectionDeniedMessage(), c.text);
        }
    }
}

TEST_F(SlotTest, TransitionConnectionRules)
{
    ProbeNode* a = block(NetDock_t::TRANSITIONSLOT, 1, 1);
    ProbeNode* b = block(NetDock_t::TRANSITIONSLOT, 1, 1);
    ProbeNode* c = block(NetDock_t::TRANSITIONSLOT, 1, 1);
    ProbeNode* value = block(NetDock_t::VALUESLOT, 1, 1);
    // This finished net makes the second case a double connection: another net from the same
    // output to the same input. A net from a different output is still welcome there, unlike at a
    // data input.
    drawNet(sheet, out(a), {}, in(b));
    const QString denied = "Connection denied: ";

    struct Case
    {
        Slot* slot;
        const Net* net;
        bool ok;
        QString text;
    };
    const Case cases[] = {
        {in(b), startAt(out(c)), true, "Slot and net can be connected."}, // a second net at an input
        {in(b), startAt(out(a)), false, denied + "Double connection."},
        {in(c), startAt(in(a)), false, denied + "Only inputs."},
        {out(c), startAt(out(b)), false, denied + "Only outputs."},
        {in(c), startAt(out(value)), false, denied + "Incompatible datatypes."},
        {in(c), nullptr, true, QString()},
    };
    for (const Case& cs : cases) {
        status.clear();
        EXPECT_EQ(cs.slot->allowsConnection(cs.net), cs.ok) << cs.text.toStdString();
        EXPECT_EQ(status.last(), cs.text);
    }
}

TEST_F(SlotTest, ValueScaleFunctions)
{
    ProbeNode* n = block(NetDock_t::VALUESLOT, 0, 1);
    ValueSlot* s = out(n)->toValueSlot();
    // Sets all four parameters on each call, so no case inherits values from the one before.
    auto scaled = [s](unsigned f, float a, float b, float c, float d, float x) {
        s->setScaleFunction(f);
        s->setParameter(0, a);
        s->setParameter(1, b);
        s->setParameter(2, c);
        s->setParameter(3, d);
        return s->scale(x);
    };
    struct Case
    {
        unsigned f;
        float a, b, c, d, x, y;
    };
    // Function 3 gives 6 / (2 + 1) + 1 = 3, and FLT_MAX when x + b is zero. Function 4 gives 2 *
    // (2 + 1)^2 + 1 = 19. A zero base yields FLT_MAX with exponent -1 but just the offset 5 with
    // exponent 2. Functions 9 and 10 take degrees, 7 and 8 radians.
    const Case cases[] = {
        {0, 9, 9, 9, 9, 1.5f, 1.5f},   {1, 4, 0, 0, 0, 1.5f, 4},     {2, 2, 0.5f, 0, 0, 3, 6.5f},
        {3, 6, 1, 1, 0, 2, 3},         {3, 6, -2, 1, 0, 2, FLT_MAX}, {4, 2, 1, 2, 1, 2, 19},
        {4, 2, -2, -1, 5, 2, FLT_MAX}, {4, 2, -2, 2, 5, 2, 5},       {5, 2, 0, 1, 0, float(M_E), 3},
        {6, 7, 0, 0, 0, 123, 0.5f},    {6, 1, 2, 0, 0, 1, 0.5f},     {7, 2, 1, 0, 1, float(M_PI / 2), 3},
        {8, 2, 1, 0, 1, 0, 3},         {9, 1, 1, 0, 0, 90, 1},       {10, 1, 1, 0, 0, 180, -1},
        {11, 5, 5, 5, 5, 2.5f, 2.5f}, // beyond the table: unscaled
    };
    // The tolerance grows with the expected value, as float precision does: for 19 it is 0.00002.
    // The fixed part keeps it from vanishing near zero.
    for (const Case& c : cases)
        EXPECT_NEAR(scaled(c.f, c.a, c.b, c.c, c.d, c.x), c.y, std::fabs(c.y) * 1e-6 + 1e-6) << "function " << c.f;
}

TEST_F(SlotTest, ValueReadAndConversions)
{
    ProbeNode* src = block(NetDock_t::VALUESLOT, 0, 1);
    ProbeNode* dst = block(NetDock_t::VALUESLOT, 2, 0, 1.0f);
    drawNet(sheet, out(src), {}, in(dst, 0));
    ValueSlot* unconnected = in(dst, 1)->toValueSlot();
    unconnected->setScaleFunction(2);
    unconnected->setParameter(0, 2);
    unconnected->setParameter(1, 1);
    // With no net, the default 1 is what gets scaled: 2 * 1 + 1 = 3. The reset below brings back
    // the plain default, although the scaling is still set.
    unconnected->read();
    EXPECT_EQ(unconnected->getFloat(), 3.0f);
    unconnected->reset();
    EXPECT_EQ(unconnected->getFloat(), 1.0f);

    out(src)->toValueSlot()->setValue(4.5f);
    in(dst, 0)->read();
    EXPECT_EQ(in(dst, 0)->toValueSlot()->getFloat(), 4.5f);
    out(src)->read(); // outputs never read

    ValueSlot* v = in(dst, 0)->toValueSlot();
    // Halves round away from zero in both directions, so adding 0.5 and truncating would fail for
    // -2.5.
    const std::pair<float, int> ints[] = {{2.5f, 3}, {-2.5f, -3}, {-0.4f, 0}, {0.49f, 0}};
    for (auto [x, i] : ints) {
        out(src)->toValueSlot()->setValue(x);
        v->read();
        EXPECT_EQ(v->getInt(), i) << x;
    }
    // The limit for true is 0.5 itself. NaN must come out false, as it fails any ordered
    // comparison.
    out(src)->toValueSlot()->setValue(0.5f);
    v->read();
    EXPECT_TRUE(v->getBool());
    out(src)->toValueSlot()->setValue(0.49f);
    v->read();
    EXPECT_FALSE(v->getBool());
    out(src)->toValueSlot()->setValue(NAN);
    v->read();
    EXPECT_FALSE(v->getBool());
}

TEST_F(SlotTest, ValueTooltipShowsTheFormulaWithParameters)
{
    ValueSlot* s = out(block(NetDock_t::VALUESLOT, 0, 1))->toValueSlot();
    EXPECT_EQ(s->getTooltipText(), "O1");
    s->setScaleFunction(2);
    s->setParameter(0, 2);
    s->setParameter(1, 0.5f);
    EXPECT_EQ(s->getTooltipText(), "O1\ny=2*x+0.5");
    s->setScaleFunction(6);
    s->setParameter(0, 1);
    s->setParameter(1, 2);
    EXPECT_EQ(s->getTooltipText(), "O1\ny=1/(1+e^(-4b(x-1)))");
    // Changing the function keeps the parameters: 1 and 2 come from the lines above, and the two
    // never set show as 0.
    s->setScaleFunction(8);
    EXPECT_EQ(s->getTooltipText(), "O1\ny=1*cos(2*x+0)+0");
    // A function number outside the table drops the formula line and leaves only the name.
    s->setScaleFunction(42);
    EXPECT_EQ(s->getTooltipText(), "O1");
}

TEST_F(SlotTest, VectorScaleFunctionsAndRead)
{
    ProbeNode* src = block(NetDock_t::VECTORSLOT, 0, 1);
    ProbeNode* dst = block(NetDock_t::VECTORSLOT, 1, 0);
    drawNet(sheet, out(src), {}, in(dst));
    VectorSlot* s = in(dst)->toVectorSlot();
    out(src)->toVectorSlot()->setVector(Vector(1, 0, Vector::CARTESIAN));
    // Function 5 rotates by degrees, so 90 turns (1, 0) into (0, 1). The checks allow a small
    // error because the cosine of 90 degrees is not exactly zero in floating point.
    s->setScaleFunction(5);
    s->setParameter(0, 90);
    s->read();
    EXPECT_NEAR(s->getVector().getX(), 0, 1e-6);
    EXPECT_NEAR(s->getVector().getY(), 1, 1e-6);

    const Vector x(1, 2, Vector::CARTESIAN);
    auto scaled = [s, &x](unsigned f, float a, float b, float c) {
        s->setScaleFunction(f);
        s->setParameter(0, a);
        s->setParameter(1, b);
        s->setParameter(2, c);
        return s->scale(x);
    };
    // For x = (1, 2), function 3 gives 2 * x + (1, 1) = (3, 5) and function 4 gives 2 * x + (1, 0)
    // = (3, 4). Function 6 lies past the six listed ones and returns the default vector, whereas a
    // value slot passes its input through unscaled.
    EXPECT_EQ(scaled(0, 9, 9, 9), x);
    EXPECT_EQ(scaled(1, 3, 4, 0), Vector(3, 4, Vector::CARTESIAN));
    EXPECT_EQ(scaled(2, 2, 0, 0), Vector(2, 0, Vector::CARTESIAN));
    EXPECT_EQ(scaled(3, 2, 1, 1), Vector(3, 5, Vector::CARTESIAN));
    EXPECT_EQ(scaled(4, 2, 1, 0), Vector(3, 4, Vector::CARTESIAN));
    EXPECT_EQ(scaled(6, 2, 1, 0), Vector());
    EXPECT_EQ(s->getFunctionList().size(), 6);
    EXPECT_EQ(s->getFunctionList().at(1), "y=(a,b) (a,b)cartesian");
}

TEST_F(SlotTest, WrongKindSourceReadsAsUnconnected)
{
    // Only a damaged file can wire a vector output to a value input; the input must not abort.
    ProbeNode* v = block(NetDock_t::VECTORSLOT, 0, 1);
    ProbeNode* n = block(NetDock_t::VALUESLOT, 1, 0, 2.0f);
    Net* net = startAt(out(v));
    // The sheet takes this net over below, so it must leave the list or TearDown would delete it
    // as well.
    drawn.removeOne(net);
    net->setOuterPoint(in(n));
    sheet.addNet(net);
    in(n)->read();
    // 2 is the block's default, which shows that the mismatched source was ignored.
    EXPECT_EQ(in(n)->toValueSlot()->getFloat(), 2.0f);
}

TEST_F(SlotTest, SelectionHighlightAndNetWalks)
{
    ProbeNode* a = block(NetDock_t::TRANSITIONSLOT, 0, 1);
    ProbeNode* b = block(NetDock_t::TRANSITIONSLOT, 2, 0);
    ProbeNode* c = block(NetDock_t::TRANSITIONSLOT, 1, 0);
    drawNet(sheet, out(a), {}, in(b, 0));
    drawNet(sheet, out(a), {}, in(b, 1));
    drawNet(sheet, out(a), {}, in(c));

    out(a)->setSelected(true);
    EXPECT_TRUE(out(a)->isSelected());
    // Selecting a slot lifts the lines of its nets above unselected ones, and deselecting must put
    // them back at 5.
    for (NetLine* l : out(a)->lines())
        EXPECT_EQ(l->zValue(), 15);
    out(a)->setSelected(false);
    for (NetLine* l : out(a)->lines())
        EXPECT_EQ(l->zValue(), 5);

    out(a)->setState(SlotState_t::ACCEPT);
    EXPECT_EQ(out(a)->state(), SlotState_t::ACCEPT);

    int code = 2;
    // Three nets leave this output, so b is called twice and c once, each receiving the same data
    // pointer. The recorded pair names the called slot first and the calling slot second.
    out(a)->callInputSlots(&code);
    ASSERT_EQ(b->pushes.size(), 2); // one call per input slot, even on the same node
    EXPECT_EQ(b->pushes[0], std::make_pair(in(b, 0), out(a)));
    EXPECT_EQ(c->pushes.size(), 1);
    EXPECT_EQ(c->lastData, &code);
    in(b, 0)->callOutputSlots(nullptr);
    EXPECT_EQ(a->pushes.size(), 1);
    // Unlike the calls above, this walk lists b once although two nets lead to it.
    EXPECT_EQ(out(a)->connectedNodes(), QList<Node*>({b, c}));
    EXPECT_TRUE(out(a)->isConnectedTo(in(c)));
    EXPECT_TRUE(in(c)->connectedNodes() == QList<Node*>({a}));
    EXPECT_FALSE(in(c)->hasDir(IoDir_t::OUTPUT));
    EXPECT_TRUE(in(c)->isA(NetDock_t::TRANSITIONSLOT));
    EXPECT_FALSE(in(c)->isA(NetDock_t::DATASLOT));
}

TEST(Datatip, Formatting)
{
    // Numbers are rounded to two decimals, and a fraction of .00 is dropped: 10.004 becomes 10
    // while 2.5 keeps both digits. The sign survives rounding, so -0.001 reads -0.
    const std::pair<float, const char*> values[] = {{3, "3"},        {2.5f, "2.50"},  {100, "100"},
                                                    {-0.001f, "-0"}, {10.004f, "10"}, {123.5f, "123.50"}};
    for (auto [v, text] : values)
        EXPECT_EQ(Datatip::formatValue(v), QString(text)) << v;
    EXPECT_EQ(Datatip::formatVector(Vector(1, 2.5f, Vector::CARTESIAN)), "(1 , 2.50)");
    EXPECT_EQ(Datatip::formatVector(Vector()), "(0 , 0)");
}

TEST_F(SlotTest, DatatipsRedrawOnlyOnChange)
{
    ProbeNode* n = block(NetDock_t::VALUESLOT, 1, 1);
    Slot* s = out(n);
    s->showDatatip(true);
    ASSERT_FALSE(s->datatip()->picture().isNull()); // drawn on first show even for the initial 0
    EXPECT_EQ(s->datatip()->text(), "0");
    // A pixmap's cache key changes when it is replaced or painted on, so an equal key after the
    // update proves nothing was redrawn.
    const qint64 key = s->datatip()->picture().cacheKey();
    s->updateDatatip();
    EXPECT_EQ(s->datatip()->picture().cacheKey(), key);
    s->toValueSlot()->setValue(2.5f);
    s->updateDatatip();
    EXPECT_EQ(s->datatip()->text(), "2.50");
    EXPECT_EQ(s->datatip()->picture().height(), 11);
    // A right slot's tip stands 2 pixels right of the slot, vertically centred.
    EXPECT_EQ(int(s->datatip()->pos().x()), int(s->pos().x()) + 11 + 2);
}
