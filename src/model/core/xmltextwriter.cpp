/*
 * Streams XML elements into a byte array, keeping only the stack of open names and two flags. A
 * start tag is left without its closing bracket so that attributes can still follow; the next
 * child, text or end of the element decides how it is finished. Attributes must therefore arrive
 * before text or children. finish closes what is open and gives the buffer away.
 */
#include "xmltextwriter.h"

#include <algorithm>

namespace {

// The escapes libxml2 applies to attribute values and to text, in that order of strictness.
void appendEscaped(QByteArray& out, std::string_view text, bool attribute)
{
    // run marks the first byte not yet copied, so plain stretches go out in one piece: for "a<b"
    // the "a" is copied before the escape and the "b" by the last append.
    const char* run = text.data();
    const char* const end = text.data() + text.size();
    for (const char* p = run; p != end; ++p) {
        const char* escape = nullptr;
        switch (*p) {
        case '<':
            escape = "&lt;";
            break;
        case '>':
            escape = "&gt;";
            break;
        case '&':
            escape = "&amp;";
            break;
        case '\r':
            escape = "&#13;";
            break;
        case '"':
            escape = attribute ? "&quot;" : nullptr;
            break;
        // A parser reads raw line feeds and tabs in an attribute value as spaces, so they are
        // escaped there but left alone in text.
        case '\n':
            escape = attribute ? "&#10;" : nullptr;
            break;
        case '\t':
            escape = attribute ? "&#9;" : nullptr;
            break;
        default:
            break;
        }
        if (!escape)
            continue;
        out.append(run, p - run);
        out.append(escape);
        run = p + 1;
    }
    out.append(run, end - run);
}

} // namespace

XmlTextWriter::XmlTextWriter(qsizetype sizeHint)
{
    m_out.reserve(sizeHint);
    m_out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

void XmlTextWriter::closeStartTag()
{
    if (m_startTagOpen)
        m_out.append(">\n");
    m_startTagOpen = false;
}

void XmlTextWriter::indent()
{
    // libxml2 stops indenting deeper than 30 levels.
    m_out.append(qsizetype(2 * std::min<size_t>(m_open.size(), 30)), ' ');
}

void XmlTextWriter::startElement(const char* name)
{
    closeStartTag();
    indent();
    m_out.append('<').append(name);
    m_open.push_back(name);
    m_startTagOpen = true;
}

void XmlTextWriter::endElement()
{
    if (m_open.empty())
        return;
    const std::string name = std::move(m_open.back());
    m_open.pop_back();
    if (m_startTagOpen) {
        m_out.append("/>\n");
        m_startTagOpen = false;
        return;
    }
    // The name is already popped, so the indent matches the element's own start tag; after text,
    // added spaces would become part of the content.
    if (!m_inline)
        indent();
    m_inline = false;
    m_out.append("</").append(name.data(), qsizetype(name.size())).append(">\n");
}

QByteArray XmlTextWriter::finish()
{
    while (!m_open.empty())
        endElement();
    return std::move(m_out);
}

void XmlTextWriter::writeAttribute(const char* name, std::string_view value)
{
    m_out.append(' ').append(name).append("=\"");
    appendEscaped(m_out, value, true);
    m_out.append('"');
}

void XmlTextWriter::writeText(std::string_view text)
{
    // An element holding text is written on one line, its end tag straight after the text.
    if (m_startTagOpen)
        m_out.append('>');
    // Cleared even for empty text, so endElement writes a full end tag.
    m_startTagOpen = false;
    m_inline = true;
    appendEscaped(m_out, text, false);
}
