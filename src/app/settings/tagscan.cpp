#include "tagscan.h"

#include <QByteArray>

#include <libxml/encoding.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>

namespace {

// What Characters::at gives for a unit that is no ASCII character, and past the last unit.
constexpr int kOther = 0x100;
constexpr int kEnd = -1;

// libxml2 gives up on a comment, processing instruction or CDATA section of more than 10,000,000
// bytes, and on a name or a literal of the document type declaration of more than 50,000
// characters, and reads on inside them; the pass follows none as long as that (a character is at
// most four bytes).
constexpr qsizetype kLongestPart = 1000000;
constexpr qsizetype kLongestName = 1000;
constexpr qsizetype kLongestLiteral = 10000;

enum class Order { Utf8, Utf16Le, Utf16Be, Ucs4Le, Ucs4Be, Other };

// How a document of single bytes makes characters of the bytes above 0x7F.
struct HighBytes
{
    // They are UTF-8, which makes some of them characters XML does not allow.
    bool utf8 = true;
    // A byte above 0x7F may take the next byte as its second, also an ASCII byte from 0x40 on.
    bool asciiSeconds = false;
};

bool allowed(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNameStart(int c)
{
    return isLetter(c) || c == '_' || c == ':';
}

bool isNameChar(int c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isPubidChar(int c)
{
    return isLetter(c) || (c >= '0' && c <= '9') || c == ' ' || c == '\r' || c == '\n'
        || (c > 0 && c < 0x80 && std::char_traits<char>::find("-'()+,./:=?;!*#@$_%", 19, char(c)));
}

// The characters of the bytes in units of one, two or four bytes.
class Characters
{
public:
    Characters(QByteArrayView bytes, int width, int lowByte)
        : m_data(reinterpret_cast<const unsigned char*>(bytes.data())), m_count(bytes.size() / width),
          m_width(width), m_lowByte(lowByte)
    {
    }

    void setHighBytes(HighBytes highBytes) { m_highBytes = highBytes; }

    qsizetype count() const { return m_count; }
    int width() const { return m_width; }
    bool asciiSeconds() const { return m_width == 1 && m_highBytes.asciiSeconds; }

    // The unit at i as its ASCII character, kOther when it is none, kEnd past the last.
    int at(qsizetype i) const
    {
        if (i >= m_count)
            return kEnd;
        const char32_t u = m_width == 1 ? m_data[i] : unit(i);
        return u < 0x80 ? int(u) : kOther;
    }

    // The first position from i on, before limit, of the ASCII character c; limit when there is
    // none.
    qsizetype find(qsizetype i, char c, qsizetype limit) const
    {
        limit = qMin(limit, m_count);
        if (m_width == 1) {
            // Most markup is close; a call costs more than a few bytes looked at.
            for (const qsizetype near = qMin(limit, i + 16); i < near; ++i) {
                if (m_data[i] == c)
                    return i;
            }
            const void* found = i < limit ? std::memchr(m_data + i, c, std::size_t(limit - i)) : nullptr;
            return found ? static_cast<const unsigned char*>(found) - m_data : limit;
        }
        while (i < limit && at(i) != c)
            ++i;
        return i;
    }

    // The first position from i on, before limit, of a unit that is stop or no ASCII character XML
    // allows; limit when there is none.
    qsizetype plainUntil(qsizetype i, char stop, qsizetype limit) const
    {
        limit = qMin(limit, m_count);
        if (m_width == 1) {
            while (i < limit && m_data[i] != stop && isPlain(m_data[i]))
                ++i;
            return i;
        }
        while (i < limit && at(i) != stop && at(i) != kOther && isPlain(at(i)))
            ++i;
        return i;
    }

    bool matches(qsizetype i, const char* literal) const
    {
        for (qsizetype k = 0; literal[k]; ++k) {
            if (at(i + k) != literal[k])
                return false;
        }
        return true;
    }

    // How many units the character at i takes when it is one that libxml2 reads without an
    // error, 0 when it is not.
    int length(qsizetype i) const
    {
        if (i >= m_count)
            return 0;
        const char32_t u = m_width == 1 ? m_data[i] : unit(i);
        if (u < 0x80)
            return allowed(u) ? 1 : 0;
        switch (m_width) {
        case 1:
            return m_highBytes.utf8 ? utf8Length(i) : 1;
        case 2:
            if (u >= 0xD800 && u < 0xDC00) {
                const char32_t low = i + 1 < m_count ? unit(i + 1) : 0;
                return low >= 0xDC00 && low < 0xE000 ? 2 : 0;
            }
            return allowed(u) ? 1 : 0;
        default:
            return allowed(u) ? 1 : 0;
        }
    }

private:
    static bool isPlain(int c) { return c >= 0x20 ? c < 0x80 : c == '\t' || c == '\n' || c == '\r'; }

    char32_t unit(qsizetype i) const
    {
        const unsigned char* bytes = m_data + i * m_width;
        char32_t u = 0;
        for (int b = 0; b < m_width; ++b)
            u |= char32_t(bytes[b]) << (8 * (m_lowByte == 0 ? b : m_width - 1 - b));
        return u;
    }

    // Only the shortest form of a character counts, as for libxml2.
    int utf8Length(qsizetype i) const
    {
        const unsigned char lead = m_data[i];
        const int length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
        if (length == 0 || i + length > m_count)
            return 0;
        char32_t c = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            if ((m_data[i + k] & 0xC0) != 0x80)
                return 0;
            c = (c << 6) | (m_data[i + k] & 0x3F);
        }
        const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        return c >= shortest && allowed(c) ? length : 0;
    }

    const unsigned char* m_data;
    qsizetype m_count;
    int m_width;
    int m_lowByte;
    HighBytes m_highBytes;
};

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

// Where libxml2 starts to read: past a byte order mark of UTF-8 or UTF-16.
qsizetype startOf(const Characters& text, QByteArrayView bytes, Order order)
{
    if (order == Order::Utf8 && bytes.startsWith("\xEF\xBB\xBF"))
        return 3;
    const bool utf16 = order == Order::Utf16Le || order == Order::Utf16Be;
    if (utf16 && text.count() > 0 && text.at(0) == kOther && (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")))
        return 1;
    return 0;
}

bool isAnyOf(const QByteArray& name, std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        if (name == n)
            return true;
    }
    return false;
}

bool startsWithAny(const QByteArray& name, std::initializer_list<const char*> prefixes)
{
    for (const char* prefix : prefixes) {
        if (name.startsWith(prefix))
            return true;
    }
    return false;
}

// LATIN1 to LATIN10 and LATIN-9; not LATIN-GREEK, which puts Greek letters in place of ASCII.
bool isLatinNumber(const QByteArray& name)
{
    const QByteArray number = name.startsWith("LATIN-") ? name.mid(6) : name.startsWith("LATIN") ? name.mid(5) : "";
    return !number.isEmpty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What libxml2 goes on reading after it met this name in the XML declaration: it switches to the
// named encoding, except for the names of UTF-8 and of UTF-16 without a byte order, which it takes
// as a note. Unset when the pass cannot read that.
std::optional<HighBytes> readingAfter(QByteArray name, Order order)
{
    name = name.toUpper();
    if (isAnyOf(name, {"UTF-8", "UTF8", "UTF-16", "UTF16"}))
        return order == Order::Other ? std::nullopt : std::optional(HighBytes{});
    switch (order) {
    case Order::Utf8:
        if (isAnyOf(name, {"US-ASCII", "ASCII", "KOI8-R", "KOI8-U", "EUC-JP", "EUCJP", "EUC-KR", "EUCKR"})
            || startsWithAny(name, {"ISO-8859-", "ISO_8859-", "ISO-LATIN-", "WINDOWS-125", "CP125"}) || isLatinNumber(name))
            return HighBytes{false, false};
        if (isAnyOf(name, {"SHIFT_JIS", "SHIFT-JIS", "SJIS", "MS_KANJI", "CSSHIFTJIS", "CP932", "WINDOWS-31J", "BIG5",
                           "BIG-5", "GBK", "CP936"}))
            return HighBytes{false, true};
        return std::nullopt;
    case Order::Utf16Le:
        return name == "UTF-16LE" ? std::optional(HighBytes{}) : std::nullopt;
    case Order::Utf16Be:
        return name == "UTF-16BE" ? std::optional(HighBytes{}) : std::nullopt;
    case Order::Ucs4Be:
        return isAnyOf(name, {"UCS-4", "UCS4", "UCS-4BE", "ISO-10646-UCS-4", "UTF-32BE"}) ? std::optional(HighBytes{})
                                                                                          : std::nullopt;
    default:
        return std::nullopt;
    }
}

qsizetype skipBlanks(const Characters& text, qsizetype i)
{
    while (isBlank(text.at(i)))
        ++i;
    return i;
}

// The encoding name of an XML declaration written as libxml2 surely reads it: version, then
// encoding. Empty when the declaration is written otherwise.
QByteArray plainlyDeclaredEncoding(const Characters& text, qsizetype i)
{
    if (!text.matches(i, "<?xml") || !isBlank(text.at(i + 5)))
        return {};
    i = skipBlanks(text, i + 5);
    if (!text.matches(i, "version"))
        return {};
    i = skipBlanks(text, i + 7);
    if (text.at(i) != '=')
        return {};
    i = skipBlanks(text, i + 1);
    int quote = text.at(i);
    if ((quote != '"' && quote != '\'') || !(text.at(i + 1) >= '0' && text.at(i + 1) <= '9') || text.at(i + 2) != '.')
        return {};
    for (i += 3; text.at(i) >= '0' && text.at(i) <= '9'; ++i) {
    }
    if (text.at(i) != quote || !isBlank(text.at(i + 1)))
        return {};
    i = skipBlanks(text, i + 1);
    if (!text.matches(i, "encoding"))
        return {};
    i = skipBlanks(text, i + 8);
    if (text.at(i) != '=')
        return {};
    i = skipBlanks(text, i + 1);
    quote = text.at(i);
    if ((quote != '"' && quote != '\'') || !isLetter(text.at(i + 1)))
        return {};
    QByteArray name;
    for (++i; isNameChar(text.at(i)) && text.at(i) != ':' && name.size() < 64; ++i)
        name += char(text.at(i));
    return text.at(i) == quote ? name : QByteArray();
}

// How to read the characters after the XML declaration at i; unset when the pass cannot. Every
// encoding named in it (libxml2 reads it up to its first '>') must leave the characters as the
// pass reads them, and a name it would not even take counts as well. The bytes above 0x7F are
// read as another encoding than UTF-8 only where libxml2 surely switched to it.
std::optional<HighBytes> readingOf(const Characters& text, qsizetype i, Order order, bool byteOrderMark)
{
    HighBytes reading;
    if (!text.matches(i, "<?xml"))
        return reading;
    const QByteArray plain = plainlyDeclaredEncoding(text, i);
    for (; i < text.count() && text.at(i) != '>'; ++i) {
        if (!text.matches(i, "encoding"))
            continue;
        qsizetype j = i + 8;
        while (isBlank(text.at(j)) || text.at(j) == '=')
            ++j;
        const int quote = text.at(j);
        if (quote != '"' && quote != '\'')
            continue;
        QByteArray name;
        for (++j; j < text.count() && text.at(j) != quote && text.at(j) != '>' && name.size() < 64; ++j)
            name += text.at(j) >= 0 && text.at(j) < 0x80 ? char(text.at(j)) : '?';
        const std::optional<HighBytes> after = readingAfter(name, order);
        if (!after)
            return std::nullopt;
        reading.asciiSeconds = reading.asciiSeconds || after->asciiSeconds;
        if (name == plain && !byteOrderMark)
            reading.utf8 = after->utf8;
    }
    return reading;
}

// The pass itself, over the characters from where libxml2 starts to read.
class Pass
{
public:
    Pass(const Characters& text, int maxAttributes) : m_text(text), m_max(maxAttributes) {}

    // The position of the '<' of the first start tag of too many attributes, or of the first
    // declaration of a list of too many values; unset when there is none.
    std::optional<qsizetype> run(qsizetype start);
    // Whether the cut is before a list of too many values.
    bool cutForValues() const { return m_cutForValues; }

private:
    // Where the pass is in the document, as far as it matters for what libxml2 expects next.
    enum class Place { Prolog, AfterDoctype, Content };

    // Each part returns the position after it, or sets m_counting (at the position where the
    // pass can no longer follow libxml2) and returns that.
    qsizetype declaration(qsizetype i);
    qsizetype comment(qsizetype i);
    qsizetype processingInstruction(qsizetype i);
    qsizetype cdata(qsizetype i);
    qsizetype doctype(qsizetype i);
    qsizetype internalSubset(qsizetype i);
    qsizetype markupDeclaration(qsizetype i, bool literalsMayHoldLt);
    qsizetype literal(qsizetype i, bool mayHoldLt, bool pubid);
    qsizetype name(qsizetype i);
    // Counts the attributes of the start tag at i; returns where it ends (its '>' or the next '<').
    qsizetype startTag(qsizetype i);
    // From i to the end, counts in every start tag, wherever it is.
    void countAll(qsizetype i);
    // From the '<' or '>' before i to the end, counts the values of every list.
    void countAllValues(qsizetype i);
    qsizetype cutBeforeList(qsizetype i)
    {
        if (!m_cut || i < *m_cut) {
            m_cut = i;
            m_cutForValues = true;
        }
        return i;
    }

    qsizetype lost(qsizetype i)
    {
        m_counting = true;
        return i;
    }
    bool precededByPublic(qsizetype i, qsizetype from) const;

    const Characters& m_text;
    const int m_max;
    bool m_counting = false;
    std::optional<qsizetype> m_cut;
    bool m_cutForValues = false;
};

std::optional<qsizetype> Pass::run(qsizetype start)
{
    const Characters& t = m_text;
    qsizetype i = start;
    if (t.matches(i, "<?xml") && isBlank(t.at(i + 5)))
        i = declaration(i);
    Place place = Place::Prolog;
    while (!m_counting && !m_cut) {
        if (place != Place::Content) {
            i = skipBlanks(t, i);
            // Before the root, anything but blanks and markup ends libxml2's read; nothing after
            // it matters.
            if (t.at(i) != '<')
                place = Place::Content;
        }
        i = t.find(i, '<', t.count());
        if (i >= t.count())
            break;
        const int next = t.at(i + 1);
        if (next == '?') {
            i = processingInstruction(i);
        } else if (next == '!' && t.at(i + 2) == '-' && t.at(i + 3) == '-') {
            i = comment(i + 4);
        } else if (next == '!' && place == Place::Prolog && t.matches(i, "<!DOCTYPE")) {
            i = doctype(i + 9);
            place = Place::AfterDoctype;
        } else {
            place = Place::Content;
            if (next == '!' && t.at(i + 2) == '[' && t.matches(i, "<![CDATA["))
                i = cdata(i + 9);
            else if (next == '!' || next == '/')
                i += 2; // libxml2 reads on after the '<' of what is no start tag, as text
            else
                i = startTag(i);
        }
    }
    if (m_counting && !m_cut) {
        countAll(i);
        countAllValues(i);
    }
    return m_cut;
}

// libxml2 ends the declaration at its first '>', or wherever its read stops: without a '<' before
// that '>', it finds no root after such a stop, so only where it ends matters.
qsizetype Pass::declaration(qsizetype i)
{
    for (qsizetype j = i + 5; j < m_text.count(); ++j) {
        const int c = m_text.at(j);
        if (c == '>')
            return j + 1;
        if (c == '<')
            return lost(i);
    }
    return m_text.count();
}

// From after "<!--" to after "-->". A "--" without the '>' is read differently by libxml2's quick
// and thorough readers of comments.
qsizetype Pass::comment(qsizetype i)
{
    const qsizetype limit = i + kLongestPart;
    while (true) {
        i = m_text.plainUntil(i, '-', limit);
        if (i >= m_text.count())
            return i;
        if (i >= limit)
            return lost(i);
        if (m_text.at(i) == '-') {
            if (m_text.at(i + 1) == '-')
                return m_text.at(i + 2) == '>' ? i + 3 : lost(i);
            ++i;
            continue;
        }
        const int length = m_text.length(i);
        if (length == 0)
            return lost(i);
        i += length;
    }
}

// From the '<' of "<?" to after "?>". libxml2 passes over just the "<?" when no name follows, and
// gives up on a name it finds too long, reading on inside.
qsizetype Pass::processingInstruction(qsizetype i)
{
    const qsizetype target = i + 2;
    if (!isNameStart(m_text.at(target)))
        return lost(i);
    qsizetype j = target;
    while (isNameChar(m_text.at(j)) && j - target <= kLongestName)
        ++j;
    if (m_text.at(j) == kOther || j - target > kLongestName)
        return lost(i);
    const qsizetype limit = i + kLongestPart;
    while (true) {
        j = m_text.plainUntil(j, '?', limit);
        if (j >= m_text.count())
            return j;
        if (j >= limit)
            return lost(j);
        if (m_text.at(j) == '?') {
            if (m_text.at(j + 1) == '>')
                return j + 2;
            ++j;
            continue;
        }
        const int length = m_text.length(j);
        if (length == 0)
            return lost(j);
        j += length;
    }
}

// From after "<![CDATA[" to after "]]>".
qsizetype Pass::cdata(qsizetype i)
{
    const qsizetype limit = i + kLongestPart;
    while (true) {
        i = m_text.plainUntil(i, ']', limit);
        if (i >= m_text.count())
            return i;
        if (i >= limit)
            return lost(i);
        const int c = m_text.at(i);
        if (c == ']') {
            if (m_text.at(i + 1) == ']' && m_text.at(i + 2) == '>')
                return i + 3;
            ++i;
            continue;
        }
        // A ']' may be the second byte of a character.
        if (c == kOther && m_text.asciiSeconds())
            return lost(i);
        const int length = m_text.length(i);
        if (length == 0)
            return lost(i);
        i += length;
    }
}

// An ASCII name at i; returns the position after it, or i when there is none that libxml2
// surely reads as the pass does.
qsizetype Pass::name(qsizetype i)
{
    if (!isNameStart(m_text.at(i)))
        return i;
    qsizetype j = i;
    while (isNameChar(m_text.at(j)) && j - i <= kLongestName)
        ++j;
    return m_text.at(j) == kOther || m_text.at(j) == kEnd || j - i > kLongestName ? i : j;
}

// A literal from its quote at i to after its closing quote. A literal libxml2 reads as an
// attribute value ends for it at a '<', a public identifier at any character it does not allow.
qsizetype Pass::literal(qsizetype i, bool mayHoldLt, bool pubid)
{
    const int quote = m_text.at(i);
    if (quote != '"' && quote != '\'')
        return lost(i);
    qsizetype j = i + 1;
    while (j < m_text.count()) {
        if (j - i > kLongestLiteral)
            return lost(j);
        const int c = m_text.at(j);
        if (c == quote)
            return j + 1;
        if ((c == '<' && !mayHoldLt) || (pubid && !isPubidChar(c)))
            return lost(j);
        const int length = m_text.length(j);
        if (length == 0)
            return lost(j);
        j += length;
    }
    return j;
}

// From after "<!DOCTYPE" to after its '>'. libxml2 goes on with the document after any part it
// does not expect here, which the pass then cannot follow.
qsizetype Pass::doctype(qsizetype i)
{
    const qsizetype start = skipBlanks(m_text, i);
    i = name(start);
    if (i == start)
        return lost(start);
    i = skipBlanks(m_text, i);
    if (m_text.matches(i, "SYSTEM")) {
        i = literal(skipBlanks(m_text, i + 6), true, false);
    } else if (m_text.matches(i, "PUBLIC")) {
        i = literal(skipBlanks(m_text, i + 6), false, true);
        if (!m_counting) {
            i = skipBlanks(m_text, i);
            if (m_text.at(i) == '"' || m_text.at(i) == '\'')
                i = literal(i, true, false);
        }
    }
    if (m_counting)
        return i;
    i = skipBlanks(m_text, i);
    if (m_text.at(i) == '[')
        return internalSubset(i + 1);
    return m_text.at(i) == '>' ? i + 1 : lost(i);
}

// From after the '[' to after the '>' of the document type declaration.
qsizetype Pass::internalSubset(qsizetype i)
{
    const Characters& t = m_text;
    while (!m_counting && !m_cut) {
        i = skipBlanks(t, i);
        if (i >= t.count())
            return i;
        if (t.at(i) == ']') {
            i = skipBlanks(t, i + 1);
            return t.at(i) == '>' ? i + 1 : lost(i);
        }
        if (t.matches(i, "<!--")) {
            i = comment(i + 4);
        } else if (t.matches(i, "<?")) {
            i = processingInstruction(i);
        } else if (t.at(i) == '%') {
            const qsizetype end = name(i + 1);
            i = end > i + 1 && t.at(end) == ';' ? end + 1 : lost(i);
        } else if (t.matches(i, "<!ENTITY") || t.matches(i, "<!NOTATION")) {
            i = markupDeclaration(i, true);
        } else if (t.matches(i, "<!ELEMENT") || t.matches(i, "<!ATTLIST")) {
            i = markupDeclaration(i, false);
        } else {
            return lost(i);
        }
    }
    return i;
}

// A declaration of the internal subset from its '<' to after its '>'. Wherever libxml2 gives one
// up, it goes on with what follows as markup of the subset, and ends the whole document type
// declaration at the first character that is none; so without a '<' or ']' in the declaration
// outside its literals, and without a '<' in a literal it may give up inside, it either reads the
// declaration as the pass does or finds no root before the declaration's '>'. It reads an entity
// value and a system literal to their closing quote, an attribute value only to a '<' and a public
// identifier only to a character it does not allow.
//
// libxml2 compares each value of a list (an enumeration or the notations of an attribute) with all
// earlier ones, so the declaration is cut before it holds more '|' outside its literals than the
// bound: a list has one value more than '|'.
qsizetype Pass::markupDeclaration(qsizetype i, bool literalsMayHoldLt)
{
    const qsizetype start = i;
    int bars = 0;
    for (i += 2; i < m_text.count();) {
        const int c = m_text.at(i);
        if (c == '>')
            return i + 1;
        if (c == '|' && ++bars >= m_max)
            return cutBeforeList(start);
        if (c == '"' || c == '\'') {
            const bool pubid = precededByPublic(i, start);
            i = literal(i, literalsMayHoldLt && !pubid, pubid);
            if (m_counting)
                return i;
            continue;
        }
        if (c == '<' || c == ']')
            return lost(i);
        const int length = m_text.length(i);
        if (length == 0)
            return lost(i);
        i += length;
    }
    return i;
}

// Whether "PUBLIC" comes before i, but for blanks: what libxml2 reads there is a public identifier.
bool Pass::precededByPublic(qsizetype i, qsizetype from) const
{
    while (i > from && isBlank(m_text.at(i - 1)))
        --i;
    return i - 6 >= from && m_text.matches(i - 6, "PUBLIC");
}

qsizetype Pass::startTag(qsizetype i)
{
    int quote = 0;
    int attributes = 0;
    for (qsizetype j = i + 1; j < m_text.count(); ++j) {
        const int c = m_text.at(j);
        if (c > '>')
            continue;
        if (c == '<')
            return j;
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return j + 1;
        } else if (c == '=' && ++attributes > m_max) {
            m_cut = i;
            return j;
        }
    }
    return m_text.count();
}

// A list holds no '<' or '>', so the '|' between two of them are at least as many as those of any
// list libxml2 reads there.
void Pass::countAllValues(qsizetype i)
{
    while (i > 0 && m_text.at(i - 1) != '<' && m_text.at(i - 1) != '>')
        --i;
    qsizetype run = i;
    int bars = 0;
    for (; i < m_text.count() && (!m_cut || i < *m_cut); ++i) {
        const int c = m_text.at(i);
        if (c == '<' || c == '>') {
            run = i + 1;
            bars = 0;
        } else if (c == '|' && ++bars >= m_max) {
            cutBeforeList(run);
            return;
        }
    }
}

void Pass::countAll(qsizetype i)
{
    while (!m_cut) {
        i = m_text.find(i, '<', m_text.count());
        if (i >= m_text.count())
            return;
        const int next = m_text.at(i + 1);
        i = next == '!' || next == '?' || next == '/' ? i + 1 : startTag(i);
    }
}

} // namespace

TagScan TagScan::scan(QByteArrayView bytes, int maxAttributes)
{
    const Order order = orderOf(bytes);
    Characters text = charactersOf(bytes, order);
    const qsizetype start = startOf(text, bytes, order);
    const std::optional<HighBytes> reading =
        order == Order::Other ? std::nullopt : readingOf(text, start, order, start > 0);
    if (!reading)
        return {0, QStringLiteral("line 1: it is written in an encoding that cannot be read")};
    text.setHighBytes(*reading);
    Pass pass(text, maxAttributes);
    const std::optional<qsizetype> cut = pass.run(start);
    if (!cut)
        return {bytes.size(), {}};
    int line = 1;
    for (qsizetype i = 0; i < *cut; ++i)
        line += text.at(i) == '\n';
    const QString why = pass.cutForValues() ? QStringLiteral("line %1: a list of more than %2 values")
                                            : QStringLiteral("line %1: a tag of more than %2 attributes");
    return {*cut * text.width(), why.arg(line).arg(maxAttributes)};
}
