#include "tagscan.h"

#include <QByteArray>

#include <libxml/encoding.h>

#include <initializer_list>

namespace {

// The characters of the bytes in units of one, two or four bytes, as far as markup needs them: an
// ASCII character as itself, anything else as NUL, which is never markup.
class Characters
{
public:
    Characters(QByteArrayView bytes, int width, int lowByte)
        : m_data(reinterpret_cast<const unsigned char*>(bytes.data())), m_count(bytes.size() / width),
          m_width(width), m_lowByte(lowByte)
    {
    }

    qsizetype count() const { return m_count; }
    int width() const { return m_width; }
    char at(qsizetype i) const
    {
        if (i >= m_count)
            return '\0';
        const unsigned char* unit = m_data + i * m_width;
        for (int b = 0; b < m_width; ++b) {
            if (b != m_lowByte && unit[b] != 0)
                return '\0';
        }
        const unsigned char c = unit[m_lowByte];
        return c >= 0x80 ? '\0' : char(c);
    }

private:
    const unsigned char* m_data;
    qsizetype m_count;
    int m_width;
    int m_lowByte;
};

enum class Order { Utf8, Utf16Le, Utf16Be, Ucs4Le, Ucs4Be, Other };

Order orderOf(QByteArrayView bytes)
{
    const auto* start = reinterpret_cast<const unsigned char*>(bytes.data());
    switch (xmlDetectCharEncoding(start, int(qMin(bytes.size(), qsizetype(4))))) {
    case XML_CHAR_ENCODING_NONE:
    case XML_CHAR_ENCODING_UTF8:
        return Order::Utf8;
    case XML_CHAR_ENCODING_UTF16LE:
        return Order::Utf16Le;
    case XML_CHAR_ENCODING_UTF16BE:
        return Order::Utf16Be;
    case XML_CHAR_ENCODING_UCS4LE:
        return Order::Ucs4Le;
    case XML_CHAR_ENCODING_UCS4BE:
        return Order::Ucs4Be;
    default:
        return Order::Other;
    }
}

bool startsWithAny(const QByteArray& name, std::initializer_list<const char*> prefixes)
{
    for (const char* prefix : prefixes) {
        if (name.startsWith(prefix))
            return true;
    }
    return false;
}

// Whether libxml2 goes on reading the characters as the pass reads them after it met this name in
// the XML declaration. It switches to the named encoding, except for the names of UTF-8 and of
// UTF-16 without a byte order, which it takes as a note.
bool keepsReading(QByteArray name, Order order)
{
    name = name.toUpper();
    if (name == "UTF-8" || name == "UTF8" || name == "UTF-16" || name == "UTF16")
        return order != Order::Other;
    switch (order) {
    case Order::Utf8:
        return name == "US-ASCII" || name == "ASCII"
            || startsWithAny(name, {"ISO-8859-", "ISO_8859-", "ISO-LATIN-", "LATIN", "WINDOWS-125", "CP125"});
    case Order::Utf16Le:
        return name == "UTF-16LE";
    case Order::Utf16Be:
        return name == "UTF-16BE";
    default:
        return false;
    }
}

// Every encoding named in the XML declaration (libxml2 reads it up to its first '>') must leave the
// characters as the pass reads them; a name it would not even take counts as well.
bool declarationKeepsReading(const Characters& text, Order order)
{
    qsizetype i = 0;
    while (i < text.count() && text.at(i) == '\0')
        ++i; // a byte order mark
    const auto matches = [&text](qsizetype at, const char* literal) {
        for (qsizetype k = 0; literal[k]; ++k) {
            if (text.at(at + k) != literal[k])
                return false;
        }
        return true;
    };
    if (!matches(i, "<?xml"))
        return true;
    for (; i < text.count() && text.at(i) != '>'; ++i) {
        if (!matches(i, "encoding"))
            continue;
        qsizetype j = i + 8;
        while (text.at(j) == ' ' || text.at(j) == '\t' || text.at(j) == '\r' || text.at(j) == '\n' || text.at(j) == '=')
            ++j;
        const char quote = text.at(j);
        if (quote != '"' && quote != '\'')
            continue;
        QByteArray name;
        for (++j; j < text.count() && text.at(j) != quote && text.at(j) != '>' && name.size() < 64; ++j)
            name += text.at(j) ? text.at(j) : '?';
        if (!keepsReading(name, order))
            return false;
    }
    return true;
}

Characters charactersOf(QByteArrayView bytes, Order order)
{
    switch (order) {
    case Order::Utf16Le:
        return {bytes, 2, 0};
    case Order::Utf16Be:
        return {bytes, 2, 1};
    case Order::Ucs4Le:
        return {bytes, 4, 0};
    case Order::Ucs4Be:
        return {bytes, 4, 3};
    default:
        return {bytes, 1, 0};
    }
}

} // namespace

TagScan TagScan::scan(QByteArrayView bytes, int maxAttributes)
{
    const Order order = orderOf(bytes);
    const Characters text = charactersOf(bytes, order);
    if (order == Order::Other || !declarationKeepsReading(text, order))
        return {0, QStringLiteral("line 1: it is written in an encoding that cannot be read")};
    int line = 1;
    qsizetype tagStart = 0;
    int tagLine = 1;
    bool inTag = false;
    char quote = '\0';
    int attributes = 0;
    for (qsizetype i = 0; i < text.count(); ++i) {
        const char c = text.at(i);
        if (c == '\n')
            ++line;
        if (c == '<') {
            const char next = text.at(i + 1);
            inTag = next != '!' && next != '?' && next != '/';
            quote = '\0';
            attributes = 0;
            tagStart = i;
            tagLine = line;
        } else if (!inTag) {
            continue;
        } else if (quote) {
            if (c == quote)
                quote = '\0';
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            inTag = false;
        } else if (c == '=' && ++attributes > maxAttributes) {
            return {tagStart * text.width(),
                    QStringLiteral("line %1: a tag of more than %2 attributes").arg(tagLine).arg(maxAttributes)};
        }
    }
    return {bytes.size(), {}};
}
