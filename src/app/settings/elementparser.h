#pragma once

#include "xmldocument.h"

#include <QByteArray>
#include <QByteArrayView>

#include <libxml/parser.h>

struct StartTag;

// Parses one element of a hand-editable file on its own, in a document of its own, so that a
// damaged or refused element costs only itself. The parser stops at the first fault, so
// XmlInputGuard's view of the element is the parser's. A start tag with more attributes than the
// guard lets through is cut into pieces of at most that many, each parsed as an element of the
// same name, and their attributes are joined again: a long list costs what it is long, never the
// element, and libxml2's check of each attribute against the earlier ones stays linear overall.
class ElementParser
{
public:
    // A hand-written recent-file list of 10,000 entries takes 20,001 attributes and about 600 KB;
    // nothing the program writes comes near either limit.
    static constexpr qsizetype MAXBYTES = 1024 * 1024;
    static constexpr int MAXATTRIBUTES = 32768;

    // declaration: the document's XML declaration, which names its encoding; empty for UTF-8.
    explicit ElementParser(QByteArray declaration);
    ~ElementParser();
    ElementParser(const ElementParser&) = delete;
    ElementParser& operator=(const ElementParser&) = delete;

    // The element in bytes (from its '<' to past its end); null when it is larger than MAXBYTES,
    // has more than MAXATTRIBUTES attributes, is refused by XmlInputGuard or is not well-formed.
    // It lives until the next parse or the parser's end.
    xmlNode* parse(QByteArrayView element);

private:
    QByteArray wrap(QByteArrayView element, const StartTag& tag) const;

    QByteArray m_declaration;
    xmlParserCtxtPtr m_context;
    XmlDocument m_document;
};
