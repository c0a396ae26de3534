/*
 * Holds XmlTextWriter, which streams XML text, to the output of libxml2's tree dump. Some tests
 * drive both through the XmlSink interface with the same calls and demand equal bytes; others
 * parse the written text back as a project file, or match number formatting against QString. The
 * tests leave elements open on purpose and rely on finish() to close them.
 */
#include "core/xmltextwriter.h"
#include "core/xmltreesink.h"
#include "core/zxml.h"
#include "sheet/projectfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Writes the same calls into a libxml2 tree, dumped as project files were always dumped, and
// into the streaming writer: the two texts must be the same bytes.
void expectSameBytes(const std::function<void(XmlSink&)>& write)
{
    xmlDoc* doc = xmlNewDoc(zxmlName("1.0"));
    xmlNode* root = xmlNewNode(nullptr, zxmlName("model"));
    xmlDocSetRootElement(doc, root);
    XmlTreeSink tree(root);
    // The callback runs twice, here and on the text writer, so it must make the same calls each
    // time. Both times it starts inside an open model element.
    write(tree);
    const QByteArray expected = zxmlDumpDocument(doc);
    // The dump is compared only after this, so it must not depend on the tree.
    xmlFreeDoc(doc);

    XmlTextWriter text;
    text.startElement("model");
    write(text);
    EXPECT_EQ(text.finish(), expected);
}

} // namespace

TEST(XmlTextWriterTest, EscapesAsTheTreeDump)
{
    const QString samples[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("a < b && c > d"),
        QStringLiteral("\"quoted\" and 'single'"),
        QStringLiteral("line\nbreak\r\nand\ttab"),
        QStringLiteral("]]> <![CDATA[ &amp; &#10;"),
        QStringLiteral("Größe µm ✓ 日本 \U0001F600"),
        QString::fromUtf8("\x01\x02\x1f control"),
        QStringLiteral("   leading and trailing   "),
    };
    for (const QString& s : samples) {
        SCOPED_TRACE(s.toStdString());
        // Each sample passes through an attribute, a text element, and an element with both an
        // attribute and direct text, because quotes and line breaks are escaped differently in
        // attributes than in text.
        expectSameBytes([&](XmlSink& out) {
            out.attribute("info", s);
            out.textElement("name", s);
            out.startElement("param");
            out.attribute("name", s);
            out.text(s);
            out.endElement();
        });
    }
}

// Characters that XML cannot hold, pasted into a name or a text, are left out when written: kept,
// they made the whole file unreadable.
TEST(XmlTextWriterTest, WhatIsWrittenParsesAgain)
{
    struct Case
    {
        QString written, read;
    };
    // Literals are split after a hex escape because it would swallow the hex digits that follow:
    // \x01 and then b would read as the single character 0x1b. 0x7F and U+FFFD are kept, while
    // U+FFFE and U+FFFF are dropped.
    const Case cases[] = {
        {QString::fromUtf8("a\x01"
                           "b\x1b"
                           "c\x7f"
                           "d"),
         QString::fromUtf8("abc\x7f"
                           "d")},
        {QStringLiteral("tab\tline\nend"), QStringLiteral("tab\tline\nend")},
        {QString(QChar(0xFFFE)) + QChar(0xFFFF) + QStringLiteral("x") + QChar(0xFFFD),
         QStringLiteral("x") + QChar(0xFFFD)},
        {QStringLiteral("\U0001F600 \u00e9"), QStringLiteral("\U0001F600 \u00e9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        XmlTextWriter text;
        text.startElement("model");
        text.attribute("info", c.written);
        text.textElement("name", c.written);
        const ProjectFile file = ProjectFile::fromBytes(text.finish());
        // A failed parse ends the test here, before the root is used.
        ASSERT_TRUE(file.isValid());
        EXPECT_EQ(zxmlGetProperty(file.root(), "info").toStdString(), c.read.toStdString());
        EXPECT_EQ(zxmlFirstChildText(zxmlGetChildByName(file.root(), "name")).toStdString(), c.read.toStdString());
    }
}

TEST(XmlTextWriterTest, NestingAsTheTreeDump)
{
    expectSameBytes([](XmlSink& out) {
        out.startElement("node");
        out.attribute("id", 7LL);
        out.startElement("workspace");
        out.startElement("position");
        out.attribute("x", -3LL);
        out.endElement();
        out.endElement();
        // Neither slots nor empty gets any content, so the form of an empty element is compared
        // both nested and directly under the root.
        out.startElement("slots");
        out.endElement();
        out.endElement();
        out.startElement("empty");
        out.endElement();
    });
    // libxml2 stops indenting at some depth; the writer must stop at the same one.
    expectSameBytes([](XmlSink& out) {
        for (int i = 0; i < 40; ++i)
            out.startElement("d");
        out.textElement("t", QStringLiteral("deep"));
        for (int i = 0; i < 40; ++i)
            out.endElement();
    });
}

TEST(XmlTextWriterTest, NumbersAsQString)
{
    const double numbers[] = {0.0,         -0.0,     1.0,    -1.0,
                              0.5,         999999.0, 1e6,    -1e6,
                              1e15,        123456.7, 1e-7,   3.14159265358979,
                              -2.5e-300,   1e300,    4.0e18, std::numeric_limits<double>::infinity(),
                              std::nan("")};
    for (double v : numbers) {
        XmlTextWriter out;
        out.startElement("e");
        out.attribute("v", v);
        // Six significant digits turn 123456.7 into 123457 and 1e6 into 1e+06. Comparing only the
        // end skips the XML declaration.
        const QByteArray expected = "<e v=\"" + QString::number(v, 'g', 6).toUtf8() + "\"/>\n";
        EXPECT_TRUE(out.finish().endsWith(expected)) << v;
    }
    XmlTextWriter out;
    out.startElement("e");
    // The smallest long long has no positive counterpart, so formatting it by negating first would
    // overflow.
    out.attribute("min", std::numeric_limits<long long>::min());
    EXPECT_TRUE(out.finish().endsWith("<e min=\"-9223372036854775808\"/>\n"));
}

TEST(XmlTextWriterTest, FinishClosesOpenElements)
{
    // Two elements are still open at finish(), which must end node before model, each at its own
    // indentation.
    XmlTextWriter out;
    out.startElement("model");
    out.startElement("node");
    out.textElement("name", QStringLiteral("x"));
    EXPECT_EQ(out.finish(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<model>\n  <node>\n    <name>x</name>\n"
              "  </node>\n</model>\n");
}
