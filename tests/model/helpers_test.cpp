/*
 * Checks small helpers against fixed expected results: rounding to a grid, numbers and text judged
 * against a range, growing a rectangle, relative paths, and lookups in an XML tree. The first
 * tests call each helper directly, several of them from tables whose rows name the failing input.
 * The XML tests share a fixture that parses one small document before each test and frees it
 * afterwards, so node pointers must not outlive a test.
 */
#include "core/fileinteger.h"
#include "core/filenames.h"
#include "core/geometry.h"
#include "core/zxml.h"

#include <gtest/gtest.h>

#include <limits>

#include <libxml/parser.h>

TEST(GridHelpers, NearestGridPoint)
{
    struct Case
    {
        QPoint in;
        bool up;
        QPoint out;
    };
    // Without up, each coordinate goes to the nearest multiple of 6 and a half goes towards the
    // larger number: 9 becomes 12, 8 becomes 6, and -9 becomes -6, not -12. With up, 1 goes to 6,
    // while 12 and 18 stay because they are multiples already.
    const Case cases[] = {
        {{9, 8}, false, {12, 6}},  {{3, 0}, false, {6, 0}}, {{1, 0}, true, {6, 0}},     {{-4, 0}, false, {0, 0}},
        {{-9, 0}, false, {-6, 0}}, {{-1, 0}, true, {6, 0}}, {{12, 18}, true, {12, 18}}, {{2, 2}, false, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getNearestGridPoint(c.in, 6, c.up), c.out) << c.in.x() << "," << c.in.y() << " up " << c.up;
    // Sizes round to the nearest step too, so a height of 2 collapses to 0.
    EXPECT_EQ(getSizeInGrid(QSize(9, 2), 6), QSize(12, 0));
}

// Numbers of every length on both sides of a small range and of the 64-bit one, and text.
TEST(FileIntegers, EveryNumberLiesOnTheSideOfItsSign)
{
    // The largest 64-bit signed number and the one after it, which no long long can hold.
    const QString longest = "9223372036854775807", beyond = "9223372036854775808";
    const QString digits300 = QString("1").repeated(300);
    const struct
    {
        QString text;
        int side;
        // Outside the range this is the nearer bound: "0" gives 1 and "11" gives 10.
        long long value;
    } cases[] = {
        {"7", 0, 7},
        {" +7 ", 0, 7},
        {"0", -1, 1},
        {"-0", -1, 1},
        {"11", 1, 10},
        {"2147483648", 1, 10},
        {longest, 1, 10},
        {beyond, 1, 10},
        {digits300, 1, 10},
        {"-" + beyond, -1, 1},
        {"-" + digits300, -1, 1},
        {"000000000000000000000000000005", 0, 5},
        {"", -1, 1},    // text reads as 0, which this range then judges
        {"abc", -1, 1}, // likewise
        {"0x5", -1, 1},
        {"5e3", -1, 1},
        {"1 000", -1, 1},
        {"-", -1, 1},
    };
    for (const auto& c : cases) {
        const FileInteger n(c.text, 1, 10);
        EXPECT_EQ(n.isBelow() ? -1 : (n.isAbove() ? 1 : 0), c.side) << qPrintable(c.text.left(30));
        EXPECT_EQ(n.value(), c.value) << qPrintable(c.text.left(30));
        EXPECT_EQ(n.isInRange(), c.side == 0);
    }
    // With the largest long long as upper bound, the clamped value cannot show an overflow; only
    // isAbove() tells the two numbers apart.
    const FileInteger widest(longest, 0, std::numeric_limits<long long>::max());
    EXPECT_TRUE(widest.isInRange());
    EXPECT_TRUE(FileInteger(beyond, 0, std::numeric_limits<long long>::max()).isAbove());
    EXPECT_TRUE(FileInteger("x", 0, 0).isInRange()); // text is 0
}

TEST(GridHelpers, ExpandRect)
{
    // A default QRect is null, and its origin must not count: the first growth gives (10,10), not
    // (0,0), as top left.
    QRect r;
    expandRect(&r, QRect(QPoint(10, 10), QPoint(20, 20)));
    EXPECT_EQ(r, QRect(QPoint(10, 10), QPoint(20, 20)));
    expandRect(&r, QRect(QPoint(0, 15), QPoint(30, 16)));
    EXPECT_EQ(r, QRect(QPoint(0, 10), QPoint(30, 20)));

    // QRect's corners are inclusive, so a single point makes a rectangle of one by one.
    QRect p;
    expandRect(&p, QPoint(5, 7));
    EXPECT_EQ(p, QRect(QPoint(5, 7), QPoint(5, 7)));
    expandRect(&p, QPoint(2, 9));
    EXPECT_EQ(p, QRect(QPoint(2, 7), QPoint(5, 9)));
}

TEST(FileNames, RelativeFilename)
{
    struct Case
    {
        const char* file;
        const char* dir;
        const char* out;
    };
    // Folders are compared whole and with case: /a/bc is not inside /a/b, and /A shares nothing
    // with /a. A relative file name comes back unchanged.
    const Case cases[] = {
        {"/a/c/x.tsn", "/a/b", "../c/x.tsn"},      {"/a/c/x.tsn", "/a/b/", "../c/x.tsn"},
        {"/a/b/c/x.tsn", "/a/b", "c/x.tsn"},       {"/d/x.tsn", "/a/b", "../../d/x.tsn"},
        {"/a/bc/x.tsn", "/a/b", "../bc/x.tsn"},    {"rel/x.tsn", "/a/b", "rel/x.tsn"},
        {"/A/b/x.tsn", "/a/b", "../../A/b/x.tsn"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getRelativeFilename(c.file, c.dir), QString(c.out)) << c.file << " from " << c.dir;
}

class XmlHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char xml[] = "<root a=\"1\" empty=\"\" u=\"\xc3\xa4\">text<!-- comment --><other/>"
                           "<child n=\"first\"/><child n=\"second\"/></root>";
        // The array's size counts the closing zero byte, which is not part of the document.
        doc = xmlReadMemory(xml, int(sizeof(xml) - 1), nullptr, "UTF-8", 0);
        ASSERT_NE(doc, nullptr);
        root = xmlDocGetRootElement(doc);
    }
    void TearDown() override { xmlFreeDoc(doc); }

    xmlDoc* doc = nullptr;
    xmlNode* root = nullptr;
};

TEST_F(XmlHelpers, PropertiesMissingEmptyAndUtf8)
{
    EXPECT_EQ(zxmlGetProperty(root, "a"), "1");
    EXPECT_EQ(zxmlGetProperty(root, "empty"), "");
    EXPECT_TRUE(zxmlGetProperty(root, "missing").isEmpty());
    EXPECT_EQ(zxmlGetProperty(root, "u"), QString::fromUtf8("\xc3\xa4"));
    EXPECT_TRUE(zxmlGetProperty(nullptr, "a").isEmpty());
}

TEST_F(XmlHelpers, ChildByNameSkipsTextAndCommentsAndTakesFirst)
{
    xmlNode* child = zxmlGetChildByName(root, "child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(zxmlGetProperty(child, "n"), "first");
    // libxml2 itself names comment nodes "comment" and text nodes "text", so a search by name
    // alone would find them here.
    EXPECT_EQ(zxmlGetChildByName(root, "comment"), nullptr);
    EXPECT_EQ(zxmlGetChildByName(root, "text"), nullptr);
    EXPECT_EQ(zxmlGetChildByName(root, "missing"), nullptr);
    EXPECT_EQ(zxmlGetChildByName(nullptr, "child"), nullptr);
}
