#include "elementscanner.h"

#include "starttag.h"

#include <cstring>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

qsizetype find(QByteArrayView bytes, qsizetype from, char c)
{
    if (from >= bytes.size())
        return bytes.size();
    const void* hit = std::memchr(bytes.data() + from, c, std::size_t(bytes.size() - from));
    return hit ? static_cast<const char*>(hit) - bytes.data() : bytes.size();
}

// Just past the next occurrence of literal, or the end. (Not memmem: the address sanitizer checks
// the whole rest of the bytes on every call, which makes a file of many comments take minutes.)
qsizetype skipPast(QByteArrayView bytes, qsizetype from, const char* literal)
{
    const QByteArrayView needle(literal);
    const qsizetype hit = from < bytes.size() ? bytes.indexOf(needle, from) : -1;
    return hit >= 0 ? hit + needle.size() : bytes.size();
}

bool startsWith(QByteArrayView bytes, qsizetype at, const char* literal)
{
    return bytes.sliced(at).startsWith(QByteArrayView(literal));
}

// Just past the comment, CDATA section, processing instruction or declaration at the '<' at, or
// -1 for a start or end tag. A document type declaration's internal subset ends at its "]".
qsizetype skipMarkup(QByteArrayView bytes, qsizetype at)
{
    if (startsWith(bytes, at, "<!--"))
        return skipPast(bytes, at + 4, "-->");
    if (startsWith(bytes, at, "<![CDATA["))
        return skipPast(bytes, at + 9, "]]>");
    if (startsWith(bytes, at, "<?"))
        return skipPast(bytes, at + 2, "?>");
    if (!startsWith(bytes, at, "<!"))
        return -1;
    const qsizetype close = find(bytes, at, '>');
    const qsizetype subset = find(bytes, at, '[');
    return subset < close ? skipPast(bytes, skipPast(bytes, subset, "]"), ">") : qMin(close + 1, bytes.size());
}

// Just past the end tag at at, or at the '<' that cuts it short.
qsizetype endTagEnd(QByteArrayView bytes, qsizetype at)
{
    qsizetype p = at + 2;
    while (p < bytes.size() && bytes[p] != '>' && bytes[p] != '<')
        ++p;
    return p < bytes.size() && bytes[p] == '>' ? p + 1 : p;
}

} // namespace

ElementScanner::ElementScanner(QByteArrayView document) : m_bytes(document)
{
    findRoot();
}

void ElementScanner::findRoot()
{
    while (m_pos < m_bytes.size()) {
        if (isSpace(m_bytes[m_pos])) {
            ++m_pos;
            continue;
        }
        if (m_bytes[m_pos] != '<')
            return;
        if (const qsizetype past = skipMarkup(m_bytes, m_pos); past >= 0) {
            m_pos = past;
            continue;
        }
        if (startsWith(m_bytes, m_pos, "</"))
            return;
        // A root tag that the end of the bytes cuts short, or one without a name, is none.
        const StartTag root = StartTag::read(m_bytes, m_pos);
        m_hasRoot = root.nameEnd > m_pos + 1 && root.end < m_bytes.size();
        m_inRoot = m_hasRoot && !root.empty;
        m_pos = root.end;
        return;
    }
}

bool ElementScanner::next(Element& element)
{
    while (m_inRoot) {
        const qsizetype open = find(m_bytes, m_pos, '<');
        if (open == m_bytes.size() || startsWith(m_bytes, open, "</")) {
            m_inRoot = false;
            break;
        }
        if (const qsizetype past = skipMarkup(m_bytes, open); past >= 0) {
            m_pos = past;
            continue;
        }
        const StartTag tag = StartTag::read(m_bytes, open);
        m_pos = elementEnd(tag);
        element.name = m_bytes.sliced(open + 1, tag.nameEnd - open - 1);
        element.bytes = m_bytes.sliced(open, m_pos - open);
        return true;
    }
    return false;
}

// Start and end tags are counted, not matched by name: a wrong end tag makes the element's own
// parse fail. A start tag cut short by a '<' opens nothing.
qsizetype ElementScanner::elementEnd(const StartTag& first) const
{
    if (!first.closed || first.empty)
        return first.end;
    qsizetype pos = first.end;
    for (int depth = 1; depth > 0;) {
        const qsizetype open = find(m_bytes, pos, '<');
        if (open == m_bytes.size())
            return open;
        if (const qsizetype past = skipMarkup(m_bytes, open); past >= 0) {
            pos = past;
        } else if (startsWith(m_bytes, open, "</")) {
            pos = endTagEnd(m_bytes, open);
            --depth;
        } else {
            const StartTag tag = StartTag::read(m_bytes, open);
            pos = tag.end;
            depth += tag.closed && !tag.empty ? 1 : 0;
        }
    }
    return pos;
}
