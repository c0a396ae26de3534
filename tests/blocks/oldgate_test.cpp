// Files from before the gate blocks were split keep loading: the two-input gate of main type 39
// becomes the AND, OR or XOR block with its name, position and nets.

#include "blocks/logicinv.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

namespace {

// Two constants feed the old gate's inputs a and b; its output c feeds an inverter.
QByteArray programWithOldGate(int subType, float a, float b)
{
    // Each arg() call fills the lowest-numbered marker left, so the order sub-type, a, b counts
    // and not where the markers stand in the text: %1 is on the third node, after %2 and %3. In
    // the nets, position 1 is the input side and position 2 the output side, and each line runs
    // from the output to the input.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<model type="state" mode="0" sortIndex="1" size0="0" size1="0" datatips="1" sizex="1000" sizey="700">
 <node id="1" maintype="6" subtype="0" identifier="" active="1"><name>a</name><param name="value">%2</param>
  <param name="row">0</param><workspace><position x="60" y="60"/></workspace></node>
 <node id="2" maintype="6" subtype="0" identifier="" active="1"><name>b</name><param name="value">%3</param>
  <param name="row">1</param><workspace><position x="60" y="120"/></workspace></node>
 <node id="3" maintype="39" subtype="%1" identifier="" active="1"><name>old gate</name>
  <workspace><position x="204" y="84"/></workspace><slots nleft="2" nright="1" ntop="0" nbottom="0"/></node>
 <node id="4" maintype="40" subtype="0" identifier="" active="1"><name>not</name>
  <workspace><position x="354" y="84"/></workspace></node>
 <net id="1"><slot nodeid="3" channel="0" position="1" id="1"/><slot nodeid="1" channel="0" position="2" id="2"/>
  <line startid="2" endid="1"/></net>
 <net id="2"><slot nodeid="3" channel="1" position="1" id="1"/><slot nodeid="2" channel="0" position="2" id="2"/>
  <line startid="2" endid="1"/></net>
 <net id="3"><slot nodeid="4" channel="0" position="1" id="1"/><slot nodeid="3" channel="0" position="2" id="2"/>
  <line startid="2" endid="1"/></net>
</model>
)")
        .arg(subType)
        .arg(double(a))
        .arg(double(b))
        .toUtf8();
}

TEST(OldGate, LoadsAsTheNewGateWithItsNameAndNets)
{
    // The old sub-type picks the new main type: 0 gives 48, 1 gives 49, 2 gives 50. Each gate has
    // one row that ends in 1 and one that ends in 0, so an output stuck at either value fails.
    const struct
    {
        int subType;
        unsigned short mainType;
        float a, b, q;
    } cases[] = {
        {0, 48, 1, 1, 1}, {0, 48, 1, 0, 0}, {1, 49, 0, 1, 1}, {1, 49, 0, 0, 0}, {2, 50, 1, 0, 1}, {2, 50, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-type " << c.subType << " inputs " << c.a << ", " << c.b);
        BlockHarness h;
        ASSERT_TRUE(h.loadXml(programWithOldGate(c.subType, c.a, c.b)));
        // The nodes are taken by their place in the file: index 2 is the gate with id 3, index 3
        // the inverter. The size check has to come first, since at() needs a valid index.
        const QList<Node*> nodes = h.state().nodeList();
        ASSERT_EQ(nodes.size(), 4);
        Node* gate = nodes.at(2);
        EXPECT_EQ(gate->getDescriptor().getMainType(), c.mainType);
        // The old sub-type is used up in choosing the block: old 2 becomes main type 50 with
        // sub-type 0.
        EXPECT_EQ(gate->getDescriptor().getSubType(), 0);
        EXPECT_EQ(gate->getDescriptor().getMainName(), QStringLiteral("old gate"));
        EXPECT_EQ(gate->pos(), QPoint(204, 84));
        EXPECT_EQ(h.state().nets().size(), 3) << "every net attached";
        h.step(2);
        EXPECT_EQ(BlockHarness::output(gate), c.q);
        // For AND with 1 and 1 the gate gives 1 and the inverter 0, which shows that net 3 still
        // starts at the gate's output.
        EXPECT_EQ(BlockHarness::output(nodes.at(3)), 1 - c.q) << "the output still feeds on";
    }
}

TEST(OldGate, OtherSubTypesDoNotLoad)
{
    // One value just past the known 0 .. 2, one further off and one below. The whole load has to
    // fail, not just the gate's node.
    for (int subType : {3, 5, -1}) {
        BlockHarness h;
        EXPECT_FALSE(h.loadXml(programWithOldGate(subType, 1, 1))) << subType;
    }
}

} // namespace
