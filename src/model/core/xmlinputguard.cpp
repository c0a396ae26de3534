#include "xmlinputguard.h"

#include <QCoreApplication>

#include <cstring>

namespace {

struct Span
{
    const char* p;
    const char* end;

    bool atEnd() const { return p >= end; }
    bool startsWith(const char* literal) const
    {
        const std::size_t n = std::strlen(literal);
        return std::size_t(end - p) >= n && std::memcmp(p, literal, n) == 0;
    }
    // Moves past the next occurrence of literal, or to the end.
    void skipPast(const char* literal)
    {
        const std::size_t n = std::strlen(literal);
        const void* hit = ::memmem(p, std::size_t(end - p), literal, n);
        p = hit ? static_cast<const char*>(hit) + n : end;
    }
    void skipSpaces()
    {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
            ++p;
    }
};

// Encodings in which every markup character is the ASCII byte, as the pass reads it.
bool asciiCompatible(QByteArray name)
{
    name = name.toUpper();
    for (const char* known :
         {"UTF-8", "UTF8", "US-ASCII", "ASCII", "ISO-8859-1", "ISO_8859-1", "ISO-LATIN-1", "LATIN1"}) {
        if (name == known)
            return true;
    }
    return false;
}

// The encoding named by an XML declaration at the start; everything libxml2 reads of the
// declaration comes before its first '>'.
bool declaredEncodingAccepted(Span s)
{
    if (!s.startsWith("<?xml"))
        return true;
    const void* close = std::memchr(s.p, '>', std::size_t(s.end - s.p));
    Span decl{s.p, close ? static_cast<const char*>(close) : s.end};
    const void* at = ::memmem(decl.p, std::size_t(decl.end - decl.p), "encoding", 8);
    if (!at)
        return true;
    decl.p = static_cast<const char*>(at) + 8;
    decl.skipSpaces();
    if (decl.atEnd() || *decl.p != '=')
        return false;
    ++decl.p;
    decl.skipSpaces();
    if (decl.atEnd() || (*decl.p != '"' && *decl.p != '\''))
        return false;
    const char quote = *decl.p++;
    const void* valueEnd = std::memchr(decl.p, quote, std::size_t(decl.end - decl.p));
    if (!valueEnd)
        return false;
    return asciiCompatible(QByteArray(decl.p, static_cast<const char*>(valueEnd) - decl.p));
}

XmlInputGuard::Verdict checkStart(Span& s)
{
    if (std::memchr(s.p, 0, std::size_t(s.end - s.p)))
        return XmlInputGuard::UnknownEncoding;
    if (s.startsWith("\xEF\xBB\xBF"))
        s.p += 3;
    if (!s.atEnd() && *s.p != '<' && *s.p != ' ' && *s.p != '\t' && *s.p != '\r' && *s.p != '\n')
        return XmlInputGuard::UnknownEncoding;
    return declaredEncodingAccepted(s) ? XmlInputGuard::Accepted : XmlInputGuard::UnknownEncoding;
}

// From just after "<name" to the tag's '>' (or a '<' the parser would stop at). Every '='
// outside a quoted value starts one attribute's value.
XmlInputGuard::Verdict scanStartTag(Span& s, int& namespaces)
{
    int attributes = 0;
    while (!s.atEnd() && *s.p != '>' && *s.p != '<') {
        const char c = *s.p;
        if (c == '"' || c == '\'') {
            const void* close = std::memchr(s.p + 1, c, std::size_t(s.end - s.p - 1));
            s.p = close ? static_cast<const char*>(close) + 1 : s.end;
            continue;
        }
        if (c == '=' && ++attributes > XmlInputGuard::MAXATTRIBUTES)
            return XmlInputGuard::TooManyAttributes;
        if (c == 'x' && s.startsWith("xmlns") && ++namespaces > XmlInputGuard::MAXNAMESPACES)
            return XmlInputGuard::TooManyNamespaces;
        ++s.p;
    }
    return XmlInputGuard::Accepted;
}

} // namespace

XmlInputGuard::Verdict XmlInputGuard::check(const QByteArray& bytes)
{
    Span s{bytes.constData(), bytes.constData() + bytes.size()};
    if (const Verdict start = checkStart(s); start != Accepted)
        return start;
    int namespaces = 0;
    for (;;) {
        const void* open = std::memchr(s.p, '<', std::size_t(s.end - s.p));
        if (!open)
            return Accepted;
        s.p = static_cast<const char*>(open) + 1;
        if (s.startsWith("!--")) {
            s.skipPast("-->");
        } else if (s.startsWith("![CDATA[")) {
            s.skipPast("]]>");
        } else if (s.startsWith("!")) {
            return DocumentType; // our documents never declare one; elsewhere it is an error
        } else if (s.startsWith("?")) {
            s.skipPast("?>");
        } else if (!s.startsWith("/")) {
            if (const Verdict tag = scanStartTag(s, namespaces); tag != Accepted)
                return tag;
        }
    }
}

QString XmlInputGuard::reason(Verdict verdict)
{
    switch (verdict) {
    case Accepted:
        break;
    case UnknownEncoding:
        //: Die Datei ist kein XML in UTF-8, ASCII oder Latin-1.
        return QCoreApplication::translate("XmlInputGuard", "The file is not XML in UTF-8, ASCII or Latin-1.");
    case DocumentType:
        //: Die Datei enthält eine Dokumenttyp-Deklaration; Programme haben keine.
        return QCoreApplication::translate("XmlInputGuard",
                                           "The file holds a document type declaration, which programs never carry.");
    case TooManyAttributes:
        //: Ein Element hat mehr als %L1 Attribute.
        return QCoreApplication::translate("XmlInputGuard", "An element has more than %L1 attributes.")
            .arg(MAXATTRIBUTES);
    case TooManyNamespaces:
        //: Die Datei deklariert mehr als %L1 Namensräume.
        return QCoreApplication::translate("XmlInputGuard", "The file declares more than %L1 namespaces.")
            .arg(MAXNAMESPACES);
    }
    return QString();
}
