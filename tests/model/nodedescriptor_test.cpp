/*
 * Checks a node descriptor as a plain value: how names count up, which help topic it gives, how it
 * is packed into bytes and read back, where its parts are drawn and how its slots grow and shrink.
 * Rectangles and offsets are there only after updateGeometry, and a copy starts without them.
 * Decoding reports a refused payload by leaving the descriptor empty.
 */
#include "nodes/nodedescriptor.h"

#include "support/testsheet.h"

#include <QDataStream>
#include <QIODevice>

#include <gtest/gtest.h>

TEST(NodeDescriptor, IncreaseName)
{
    // Digits at the end count up, and a text without them gets a 0, so 12a becomes 12a0. A signed
    // number counts as a whole, -42 to -41. Leading zeros do not all survive: x007 gives x8 and
    // 007 gives 08.
    const std::pair<const char*, const char*> cases[] = {
        {"7", "8"},      {"", "0"},      {"I1", "I2"},   {"I9", "I10"}, {"Select", "Select0"},
        {"12a", "12a0"}, {"x007", "x8"}, {"-42", "-41"}, {"007", "08"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(NodeDescriptor::increaseName(in), QString(out)) << in;
}

TEST(NodeDescriptor, HelpTopic)
{
    NodeDescriptor block = twoInOneOut();
    block.setSubType(1);
    EXPECT_EQ(block.getHelp(), 100000 + 201);

    NodeDescriptor chart;
    chart.addParentType(NodeType_t::CHARTNODE);
    chart.setMainType(2);
    chart.addSubType("Synchronize And", "sync_and.png");
    chart.addSubType("Synchronize Or", "sync_or.png");
    chart.setSubType(1);
    // Main type 2 and sub-type 1 give 21, on top of 200000 for a chart; the block above counts
    // from 100000. Without a parent type, as below, the topic is 0.
    EXPECT_EQ(chart.getHelp(), 200000 + 21);

    EXPECT_EQ(NodeDescriptor(20, 3, QString()).getHelp(), 0);
}

TEST(NodeDescriptor, EncodingMatchesTheDragFormat)
{
    NodeDescriptor d;
    d.setMainType(5);
    d.addParentType(NodeType_t::STATENODE);
    d.addParentType(NodeType_t::FUNCTIONBLOCK);
    d.addSubType("Counter up", "counter_up.png");
    d.addSubType("Counter down", "counter_down.png");
    d.setSubType(1);
    const QByteArray bytes = d.encode();
    // Big-endian fields in order: main type 5, parent types 5 (both flags together), sub-type 1,
    // identifier length 0, data count 0. The names and icons of the sub-types are not part of it.
    EXPECT_EQ(bytes,
              QByteArray::fromHex("0005"
                                  "00000005"
                                  "0001"
                                  "00000000"
                                  "0000"));

    const NodeDescriptor back(bytes);
    EXPECT_FALSE(back.isEmpty());
    EXPECT_EQ(back.getMainType(), 5);
    EXPECT_EQ(back.getParentTypes(), 5u);
    EXPECT_EQ(back.getSubType(), 1);
}

TEST(NodeDescriptor, EncodingRoundTripWithIdentifierAndData)
{
    NodeDescriptor d(1, 0, QString::fromUtf8("prog\xc3\xa4"));
    d.addParentType(NodeType_t::CHARTNODE);
    d.addData(7);
    d.addData(-3);
    const NodeDescriptor back(d.encode());
    EXPECT_EQ(back.getIdentifier(), d.getIdentifier());
    EXPECT_EQ(back.numData(), 2u);
    EXPECT_EQ(back.getData(0), 7);
    EXPECT_EQ(back.getData(1), -3);
    EXPECT_EQ(back.getData(2), 0);
}

// Writes a payload field by field, with the announced lengths separate from what really follows,
// so that a test can make them disagree. The identifier length counts 16-bit characters, not
// bytes.
QByteArray payload(quint32 idLength, int idChars, quint16 dataCount, int dataItems, int trailing = 0)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(5);
    out << quint16(5) << quint32(5) << quint16(0) << idLength;
    for (int i = 0; i < idChars; ++i)
        out << quint16('a');
    out << dataCount;
    for (int i = 0; i < dataItems; ++i)
        out << qint32(i);
    for (int i = 0; i < trailing; ++i)
        out << quint8(0);
    return bytes;
}

TEST(NodeDescriptor, DecodingRefusesShortForeignAndLyingPayloads)
{
    // The fields up to the identifier length take 2 + 4 + 2 + 4 = 12 bytes, so left(12) cuts off
    // just the data count.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } refused[] = {
        {"empty", QByteArray()},
        {"short header", QByteArray::fromHex("000500")},
        {"foreign text", QByteArray("text/uri-list: file:///x.tsn")},
        {"identifier length beyond the payload", payload(0xffffffffu, 2, 0, 0)},
        {"identifier cut short", payload(3, 2, 0, 0)},
        {"data count beyond the payload", payload(0, 0, 0xffff, 1)},
        {"missing data count", payload(0, 0, 0, 0).left(12)},
        {"trailing bytes", payload(0, 0, 1, 1, 3)},
    };
    for (const auto& c : refused)
        EXPECT_TRUE(NodeDescriptor(c.bytes).isEmpty()) << c.name;
    // With counts that match, the helper's payload is accepted, so the refusals above come from
    // the faults put in.
    EXPECT_FALSE(NodeDescriptor(payload(2, 2, 1, 1)).isEmpty());
}

TEST(NodeDescriptor, GeometryOfTwoInputsAndOneOutput)
{
    NodeDescriptor d = twoInOneOut();
    d.updateGeometry();
    // Across, a slot of 11, the icon of 25 and a slot of 11 make 47. The centre is the icon's, 15
    // + 12 = 27. The left slots have their middles at y 9 and 21, evenly about the centre's 15,
    // where the single right slot sits.
    EXPECT_EQ(d.getNodeRect(), QRect(4, 2, 47, 27));
    EXPECT_EQ(d.getPixmapRect(), QRect(15, 3, 25, 25));
    EXPECT_EQ(d.getCenter(), QPoint(27, 15));
    EXPECT_EQ(d.getLeftSlot(0).rect, QRect(4, 4, 11, 11));
    EXPECT_EQ(d.getLeftSlot(1).rect, QRect(4, 16, 11, 11));
    EXPECT_EQ(d.getRightSlot(0).rect, QRect(40, 10, 11, 11));
    EXPECT_EQ(d.getRightSlot(0).tipOffset, QPoint(11, 5));
    EXPECT_EQ(d.getLeftSlot(0).tipOffset, QPoint(0, 5));
    EXPECT_EQ(d.getLeftSlot(0).connectionOffset, QPoint(5, 5));
    EXPECT_EQ(d.getSelectRect(), QRect(2, 0, 51, 31));
    EXPECT_EQ(d.getTextRect().topLeft(), QPoint(4, 31));
}

TEST(NodeDescriptor, GeometryOfOneOutputMovesTheIcon)
{
    NodeDescriptor d = oneOut();
    d.updateGeometry();
    // Without left slots the icon moves from x 15 to 3, and the width is 1 + 25 + 11 = 37.
    EXPECT_EQ(d.getNodeRect(), QRect(2, 2, 37, 27));
    EXPECT_EQ(d.getPixmapRect(), QRect(3, 3, 25, 25));
    EXPECT_EQ(d.getCenter(), QPoint(15, 15));
    EXPECT_EQ(d.getRightSlot(0).rect.topLeft(), QPoint(28, 10));
}

TEST(NodeDescriptor, GeometryWithTopAndBottomSlots)
{
    NodeDescriptor d;
    for (int i = 0; i < 3; ++i)
        d.addValueSlot("T", IoDir_t::INPUT, SlotPosition_t::TOP, 0);
    for (int i = 0; i < 3; ++i)
        d.addValueSlot("B", IoDir_t::OUTPUT, SlotPosition_t::BOTTOM, 0);
    d.updateGeometry();
    // H = 3: width 35, no side slots; V = 0: height 27 + 10 + 10.
    EXPECT_EQ(d.getNodeRect(), QRect(4, 4, 35, 47));
    const QPoint c = d.getCenter();
    // The three slots stand 12 apart, so the first has its middle 12 left of the centre and its
    // left edge 5 further.
    EXPECT_EQ(d.getTopSlot(0).rect.topLeft(), QPoint(c.x() - 12 - 5, 4));
    EXPECT_EQ(d.getTopSlot(2).rect.left() - d.getTopSlot(0).rect.left(), 24);
    EXPECT_EQ(d.getBottomSlot(0).rect.top(), d.getNodeRect().bottom() - 10);
    EXPECT_EQ(d.getTopSlot(0).tipOffset, QPoint(0, -11));
    EXPECT_EQ(d.getBottomSlot(0).tipOffset, QPoint(0, 22));
}

TEST(NodeDescriptor, CopiesCarryNoGeometry)
{
    NodeDescriptor d = twoInOneOut();
    d.updateGeometry();
    const NodeDescriptor copy(d);
    EXPECT_NE(copy.getNodeRect(), d.getNodeRect());
    EXPECT_TRUE(copy.getNodeRect().isNull());
    EXPECT_EQ((d + 1).getSubType(), 1);
    EXPECT_EQ((d + 9).getSubType(), 9); // unchecked, as setSubType
}

TEST(NodeDescriptor, SlotCountChangesAndNames)
{
    NodeDescriptor d;
    SlotDescriptor& out = d.addValueSlot("O1", IoDir_t::OUTPUT, SlotPosition_t::RIGHT, 0);
    // Names the slot for sub-type 1 only. The slot added below takes over both names, but only the
    // one for sub-type 0 counts up, from O1 to O2; Out stays as it is.
    out.setName("Out", 1);
    EXPECT_FALSE(d.addSlot(SlotPosition_t::LEFT));
    EXPECT_FALSE(d.addSlot(SlotPosition_t::slotposition_t(7)));
    ASSERT_TRUE(d.addSlot(SlotPosition_t::RIGHT));
    EXPECT_EQ(d.getRightSlot(1).name(0), "O2");
    EXPECT_EQ(d.getRightSlot(1).name(1), "Out");
    EXPECT_EQ(d.getRightSlot(1).index, 1u);
    EXPECT_EQ(d.numSlots(), 2u);
    EXPECT_TRUE(d.removeLastSlot(SlotPosition_t::RIGHT));
    EXPECT_FALSE(d.removeLastSlot(SlotPosition_t::LEFT));
    EXPECT_TRUE(d.getSlot(5).isNull());
}

TEST(SlotDescriptor, NameFallsBackToSubTypeZero)
{
    SlotDescriptor s;
    s.kind = NetDock_t::VALUESLOT;
    s.setName("In", 0);
    s.setSubType(3);
    // -1 asks for the slot's current sub-type, here 3. That has no name yet, so the name for
    // sub-type 0 answers, as it still does for 2 further down.
    EXPECT_EQ(s.name(-1), "In");
    s.setName("Three", 3);
    EXPECT_EQ(s.name(-1), "Three");
    EXPECT_EQ(s.name(2), "In");
    SlotDescriptor other = s;
    other.setSubType(0);
    EXPECT_EQ(other, s); // the sub-type is not compared
    EXPECT_TRUE(SlotDescriptor().name(0).isNull());
}

TEST(NodeDescriptor, SubTypeBeyondTheListIsKeptAndNamesAreSafe)
{
    NodeDescriptor d = twoInOneOut();
    d.setSubType(5);
    EXPECT_EQ(d.getSubType(), 5);
    EXPECT_TRUE(d.getSubName(9).isNull());
    EXPECT_TRUE(d.getSubIcon(9).isNull());
    d.setSubName(1, "Minus");
    EXPECT_EQ(d.getSubName(1), "Minus");
    EXPECT_FALSE(NodeDescriptor().isEmpty() == false);
    // The main type makes this descriptor count as filled; a caption alone does not.
    NodeDescriptor e;
    e.setMainName("only a name");
    EXPECT_TRUE(e.isEmpty());
    e.setMainType(3);
    EXPECT_FALSE(e.isEmpty());
}
