#include "core/filenames.h"
#include "core/geometry.h"
#include "core/zxml.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>

TEST(GridHelpers, NearestGridPoint)
{
    struct Case
    {
        QPoint in;
        bool up;
        QPoint out;
    };
    const Case cases[] = {
        {{9, 8}, false, {12, 6}},  {{3, 0}, false, {6, 0}}, {{1, 0}, true, {6, 0}},     {{-4, 0}, false, {0, 0}},
        {{-9, 0}, false, {-6, 0}}, {{-1, 0}, true, {6, 0}}, {{12, 18}, true, {12, 18}}, {{2, 2}, false, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getNearestGridPoint(c.in, 6, c.up), c.out) << c.in.x() << "," << c.in.y() << " up " << c.up;
    EXPECT_EQ(getSizeInGrid(QSize(9, 2), 6), QSize(12, 0));
}

TEST(GridHelpers, ExpandRect)
{
    QRect r;
    expandRect(&r, QRect(QPoint(10, 10), QPoint(20, 20)));
    EXPECT_EQ(r, QRect(QPoint(10, 10), QPoint(20, 20)));
    expandRect(&r, QRect(QPoint(0, 15), QPoint(30, 16)));
    EXPECT_EQ(r, QRect(QPoint(0, 10), QPoint(30, 20)));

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
    EXPECT_EQ(zxmlGetChildByName(root, "comment"), nullptr);
    EXPECT_EQ(zxmlGetChildByName(root, "text"), nullptr);
    EXPECT_EQ(zxmlGetChildByName(root, "missing"), nullptr);
    EXPECT_EQ(zxmlGetChildByName(nullptr, "child"), nullptr);
}
