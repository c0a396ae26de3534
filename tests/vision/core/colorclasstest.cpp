// Colour classes: value sets, their widening and narrowing, their text forms and class lists.
#include "segment.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

namespace {

using Values = std::set<int>;

// Both ends belong to the set, so range(100, 110) holds 11 values; a last below first gives the
// empty set.
Values range(int first, int last)
{
    Values values;
    for (int v = first; v <= last; ++v)
        values.insert(v);
    return values;
}

// Relies on a new index holding no values, so an empty set gives an empty index.
kiv::SegmentColorIndex indexOf(const Values& values)
{
    kiv::SegmentColorIndex index;
    for (int v : values)
        index.set(static_cast<unsigned char>(v), true);
    return index;
}

// Asks for all 256 values, so a comparison with the result also catches values that should not be
// there. The counter is an int because an unsigned char would wrap from 255 to 0 and the loop
// would never end.
Values valuesOf(const kiv::SegmentColorIndex& index)
{
    Values values;
    for (int v = 0; v < 256; ++v)
        if (index.at(static_cast<unsigned char>(v)))
            values.insert(v);
    return values;
}

TEST(SegmentColorIndex, SetAndMergeWorkOnSingleValues)
{
    // 31 and 32 lie on either side of a boundary between two 32-bit words; 0 and 255 are the ends
    // of the range.
    kiv::SegmentColorIndex index = indexOf({0, 31, 32, 255});
    EXPECT_EQ(valuesOf(index), (Values{0, 31, 32, 255}));
    index.set(31, false);
    // 7 is new and 32 is in both sets; 31, removed just before, must stay out.
    index.merge(indexOf({7, 32}));
    EXPECT_EQ(valuesOf(index), (Values{0, 7, 32, 255}));
}

TEST(SegmentColorIndex, DilationWidensAndNarrowsRunsAtBothEndsOfTheRange)
{
    struct Case
    {
        Values before;
        int steps;
        Values after;
    };
    // Positive steps add that many neighbours at both ends of each run, negative steps take as
    // many away. Ends at 0 and 255 are narrowed like any other: 0..10 by 3 leaves 3..7, and the
    // six values 250..255 lose three from each side, so none remain. Widening stops at the range's
    // ends. 10 and 14 widened by 2 become 8..12 and 12..16, which join into one run.
    const Case cases[] = {
        {range(100, 110), +2, range(98, 112)},
        {range(100, 110), -2, range(102, 108)},
        {range(0, 10), -3, range(3, 7)},
        {range(250, 255), -3, {}}, // the top end is narrowed like the bottom one
        {range(245, 255), -3, range(248, 252)},
        {{254}, +1, {253, 254, 255}}, // 255 can be added
        {{255}, +2, {253, 254, 255}},
        {{0}, +2, {0, 1, 2}},
        {{}, +5, {}},
        {{10, 11, 12, 15, 16, 17}, -1, {11, 16}},
        {{10, 14}, +1, {9, 10, 11, 13, 14, 15}},
        {{10, 14}, +2, range(8, 16)}, // the gap between the runs closes
        {range(0, 255), -1, range(1, 254)},
        {range(0, 255), +3, range(0, 255)},
        {range(100, 110), 0, range(100, 110)},
    };
    for (const Case& c : cases) {
        kiv::SegmentColorIndex index = indexOf(c.before);
        index.dilate(c.steps);
        // An empty set has no first value to dereference, so the message shows -1 for it.
        EXPECT_EQ(valuesOf(index), c.after) << "steps " << c.steps << " on " << c.before.size() << " values from "
                                            << (c.before.empty() ? -1 : *c.before.begin());
    }
}

TEST(Segment, ApplyDilationChangesEachChannelByItsOwnStepsAndClearsThem)
{
    kiv::Segment cls;
    for (unsigned c = 0; c < 3; ++c)
        cls.colorIndex(c) = indexOf(range(100, 110));
    cls.setDilate(0, 2);
    cls.setDilate(2, -2);
    cls.applyDilation();
    EXPECT_EQ(valuesOf(cls.colorIndex(0)), range(98, 112));
    EXPECT_EQ(valuesOf(cls.colorIndex(1)), range(100, 110));
    EXPECT_EQ(valuesOf(cls.colorIndex(2)), range(102, 108));
    // With the steps back at 0, a second applyDilation() would not widen or narrow the sets again.
    for (unsigned c = 0; c < 3; ++c)
        EXPECT_EQ(cls.getDilate(c), 0);
}

TEST(SegmentColorIndex, SerializesWordsAsEightLowerCaseHexDigits)
{
    // Value v is bit v % 32 of word v / 32, lowest word first: 0, 1 and 2 give 1 + 2 + 4 = 7 in
    // the first word, and 255 is the top bit of the eighth. Six empty words lie between.
    const std::string expected = "00000007" + std::string(6 * 8, '0') + "80000000";
    EXPECT_EQ(indexOf({0, 1, 2, 255}).serialize(), expected);
    EXPECT_EQ(kiv::SegmentColorIndex::uint32toHex(31), "0000001f");
    EXPECT_EQ(kiv::SegmentColorIndex::uint32toHex(0xDEADBEEF), "deadbeef");

    kiv::SegmentColorIndex read;
    ASSERT_TRUE(read.unserialize(expected));
    EXPECT_EQ(valuesOf(read), (Values{0, 1, 2, 255}));
    // 40..200 fills whole hex digits with ones, so the text has letters to turn into upper case.
    // The index still holds the values read before, so this also shows that reading replaces them
    // and does not merge.
    std::string upper = indexOf(range(40, 200)).serialize();
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_TRUE(read.unserialize(upper));
    EXPECT_EQ(valuesOf(read), range(40, 200));
}

TEST(SegmentColorIndex, UnserializeRefusesAnythingButSixtyFourHexDigits)
{
    const std::string valid(64, 'f');
    // Apart from the first two and the empty text, all are exactly 64 characters long, so it is
    // their characters that must be refused. The sign and the blank matter because a lenient
    // number parser such as strtoul would accept a group containing them.
    const std::string texts[] = {
        std::string(63, 'f'),
        std::string(65, 'f'),
        "g" + valid.substr(1),        // a group that begins with no hexadecimal digit
        valid.substr(0, 60) + "12 4", // a blank inside a group
        valid.substr(0, 56) + "-0000001",
        valid.substr(0, 63) + '\n',
        "",
    };
    for (const std::string& text : texts) {
        // Starts with a value of its own, to show that a refused text leaves the index as it was.
        kiv::SegmentColorIndex index = indexOf({5});
        EXPECT_FALSE(index.unserialize(text)) << '"' << text << '"';
        EXPECT_EQ(valuesOf(index), Values{5});
    }
}

TEST(SegmentColorIndex, HexToUint32ReadsTheLeadingNumber)
{
    struct Case
    {
        const char* text;
        unsigned value;
    };
    // Leading blanks are skipped and reading stops at the first character that is no hex digit, so
    // "1aZ9" gives 0x1a. Nine digits overflow and give the largest value; no digits give 0.
    for (const Case& c : {Case{"0000001f", 31}, Case{"  ff", 255}, Case{"1aZ9", 0x1a}, Case{"FFFFFFFF", 0xffffffff},
                          Case{"123456789", 0xffffffff}, Case{"xyz", 0}, Case{"", 0}}) {
        EXPECT_EQ(kiv::SegmentColorIndex::hexToUint32(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(Segment, ColorIndexTextHoldsTheThreeChannelsInOrder)
{
    kiv::Segment cls;
    cls.colorIndex(0) = indexOf({0});
    cls.colorIndex(1) = indexOf({1, 33});
    cls.colorIndex(2) = indexOf({255});
    const std::string text = cls.serializeColorIndex();
    ASSERT_EQ(text.size(), 192u);
    EXPECT_EQ(text.substr(0, 8), "00000001");
    // Each channel takes 64 characters, so channel 1 begins at 64. Its value 1 is bit 1 of the
    // first word and 33 is bit 1 of the second, hence 2 in both.
    EXPECT_EQ(text.substr(64, 16), "0000000200000002");
    EXPECT_EQ(text.substr(184), "80000000");

    kiv::Segment read;
    ASSERT_TRUE(read.unserializeColorIndex(text));
    for (unsigned c = 0; c < 3; ++c)
        EXPECT_EQ(read.colorIndex(c), cls.colorIndex(c));
}

TEST(Segment, UnserializeColorIndexChangesNothingUnlessAllThreeSetsRead)
{
    const std::string valid = kiv::Segment().serializeColorIndex();
    // One character short, one too many, and a bad character at 150, inside the third channel's
    // part (128..191). In the last text the first two sets are readable, so storing channel 0
    // before the third is checked would lose the 9.
    for (const std::string& text :
         {valid.substr(0, 191), valid + "0", valid.substr(0, 150) + "x" + valid.substr(151)}) {
        kiv::Segment cls;
        cls.colorIndex(0) = indexOf({9});
        EXPECT_FALSE(cls.unserializeColorIndex(text)) << text.size() << " characters";
        EXPECT_EQ(valuesOf(cls.colorIndex(0)), Values{9});
    }
}

TEST(Segment, ChannelsUsedTextIsTheMaskInDecimal)
{
    kiv::Segment cls;
    // Channel c is bit c: all three give 1 + 2 + 4 = 7, and without channel 1 it is 5.
    EXPECT_EQ(cls.serializeChannelsUsed(), "7");
    cls.setChannelUsed(1, false);
    EXPECT_EQ(cls.serializeChannelsUsed(), "5");
    struct Case
    {
        const char* text;
        bool used0, used1, used2;
    };
    // 13 is 8 + 4 + 1, and the bit above the three channels is ignored. Text after the number is
    // ignored too, while no number, or one too large, leaves no channel used.
    for (const Case& c :
         {Case{"13", true, false, true}, Case{"2xyz", false, true, false}, Case{"none", false, false, false},
          Case{" 6", false, true, true}, Case{"99999999999999999999", false, false, false}}) {
        // Unlike the colour sets, the mask reports success even for text without a number.
        EXPECT_TRUE(cls.unserializeChannelsUsed(c.text));
        EXPECT_EQ(cls.channelUsed(0), c.used0) << c.text;
        EXPECT_EQ(cls.channelUsed(1), c.used1) << c.text;
        EXPECT_EQ(cls.channelUsed(2), c.used2) << c.text;
    }
}

TEST(Segment, MergeUnitesTheSetsAndKeepsEverythingElse)
{
    kiv::Segment cls;
    cls.setName("1");
    cls.setMeanColor({1, 2, 3});
    cls.setChannelUsed(2, false);
    cls.colorIndex(0) = indexOf({10});
    kiv::Segment other;
    other.setName("other");
    other.colorIndex(0) = indexOf({20});
    // Channel 2 is switched off in the receiving class, yet its set is still merged.
    other.colorIndex(2) = indexOf({30});
    cls.merge(other);
    EXPECT_EQ(valuesOf(cls.colorIndex(0)), (Values{10, 20}));
    EXPECT_EQ(valuesOf(cls.colorIndex(2)), Values{30});
    EXPECT_EQ(cls.name(), "1");
    EXPECT_EQ(cls.meanColor(), kiv::Color(1, 2, 3));
    EXPECT_FALSE(cls.channelUsed(2));
}

TEST(Color, PacksRedIntoTheHighByte)
{
    const kiv::Color color(0x12, 0x34, 0x56);
    EXPECT_EQ(color.rgb(), 0x123456u);
    kiv::Color read;
    // The byte above red is dropped.
    read.setRGB(0xff123456);
    EXPECT_EQ(read, color);
}

std::list<kiv::Segment> classesNamed(std::initializer_list<const char*> names)
{
    std::list<kiv::Segment> list;
    for (const char* name : names) {
        list.emplace_back();
        list.back().setName(name);
    }
    return list;
}

// Names are joined without a separator, which stays unambiguous only while each is a single
// character.
std::string namesOf(const std::list<kiv::Segment>& list)
{
    std::string names;
    for (const kiv::Segment& cls : list)
        names += cls.name();
    return names;
}

TEST(ColorClassList, SwapExchangesTwoPositionsInsideTheList)
{
    std::list<kiv::Segment> list = classesNamed({"a", "b", "c"});
    EXPECT_TRUE(kiv::swap(list, 0, 2));
    EXPECT_EQ(namesOf(list), "cba");
    // Swapping a position with itself counts as success; position 3 equals the size and is
    // refused, leaving the order alone.
    EXPECT_TRUE(kiv::swap(list, 1, 1));
    EXPECT_FALSE(kiv::swap(list, 1, 3));
    EXPECT_EQ(namesOf(list), "cba");

    std::list<kiv::Segment>::iterator it;
    kiv::listIndex(list, 1, it);
    EXPECT_EQ(it->name(), "b");
    // A position past the last entry gives end(), so the iterator must be compared with it before
    // use.
    kiv::listIndex(list, 3, it);
    EXPECT_EQ(it, list.end());
}

TEST(ColorClassList, RefusesAClassBeyondTheLimit)
{
    std::list<kiv::Segment> list;
    for (unsigned i = 0; i < kiv::maxColorClasses; ++i)
        EXPECT_TRUE(kiv::appendColorClass(list, kiv::Segment()));
    EXPECT_FALSE(kiv::appendColorClass(list, kiv::Segment()));
    // Written as a number, so that a change of the limit itself also fails here.
    EXPECT_EQ(list.size(), 32u);
}

} // namespace
