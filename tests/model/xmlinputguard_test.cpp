/*
 * Feeds raw bytes to XmlInputGuard::check and compares its verdict for each table entry, from
 * accepted project files to input refused for its attribute or namespace count, document type or
 * encoding.
 */
#include "core/xmlinputguard.h"

#include <gtest/gtest.h>

namespace {

// Puts the given number of attributes on one child of the model. The index keeps the names
// distinct: element(2) yields a0 and a1, and the name "xmlns:p" turns them into namespace
// declarations.
QByteArray element(int attributes, const QByteArray& name = "a")
{
    QByteArray xml = "<model type=\"state\"><e";
    for (int i = 0; i < attributes; ++i)
        xml += " " + name + QByteArray::number(i) + "=\"1\"";
    return xml + "/></model>";
}

} // namespace

TEST(XmlInputGuardTest, Verdicts)
{
    using G = XmlInputGuard;
    struct Case
    {
        const char* name;
        QByteArray bytes;
        G::Verdict verdict;
    };
    // Two full elements in a row pass because the attribute limit holds per element, not per
    // input. The UTF-16 entry states its length of 8, since its zero bytes would otherwise end the
    // string early.
    const Case cases[] = {
        {"empty", "", G::Accepted},
        {"project file", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<model type=\"state\"><info>a=b</info></model>",
         G::Accepted},
        {"byte-order mark and Latin-1", "\xEF\xBB\xBF<?xml version='1.0' encoding = 'iso-8859-1'?><m/>", G::Accepted},
        {"attributes at the limit", element(G::MAXATTRIBUTES), G::Accepted},
        {"one attribute too many", element(G::MAXATTRIBUTES + 1), G::TooManyAttributes},
        {"limit per element", element(G::MAXATTRIBUTES) + element(G::MAXATTRIBUTES), G::Accepted},
        {"'=', '>' and quotes in values", "<m a=\"==>\" b='\"=\"' c=\"x\"/>" + element(G::MAXATTRIBUTES - 3),
         G::Accepted},
        {"markup in comments, CDATA and instructions", "<m><!-- <e a=1 b=2> --><![CDATA[<e c=\"3\">]]><?pi d=4?></m>",
         G::Accepted},
        {"namespaces", element(G::MAXNAMESPACES + 1, "xmlns:p"), G::TooManyNamespaces},
        {"document type", "<!DOCTYPE m [<!ENTITY a \"aaaa\">]><m>&a;</m>", G::DocumentType},
        {"document type after a comment", "<!-- x --><!DOCTYPE m><m/>", G::DocumentType},
        {"UTF-16", QByteArray("<\0m\0/\0>\0", 8), G::UnknownEncoding},
        {"EBCDIC by its first bytes", "\x4C\x6F\xA7\x94", G::UnknownEncoding},
        {"EBCDIC declared", "<?xml version=\"1.0\" encoding=\"IBM037\"?>", G::UnknownEncoding},
        {"encoding without a value", "<?xml version=\"1.0\" encoding=UTF-8?><m/>", G::UnknownEncoding},
        {"text before the markup", "text<m/>", G::UnknownEncoding},
    };
    // A mismatch is reported with the case's name and the remaining cases still run.
    for (const Case& c : cases)
        EXPECT_EQ(G::check(c.bytes), c.verdict) << c.name;
}
