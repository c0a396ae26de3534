#include "elementparser.h"

#include "core/xmlinputguard.h"
#include "starttag.h"

namespace {

// Problems without a parser context (encoding conversion) go to the global handler; they are
// followed by one that has a context.
void ignoreMessage(void*, const char*, ...) {}

// Stops the parse as libxml2 stops on an allocation failure; _private points at the flag that
// tells the caller.
void stopAtFirstProblem(void* userData, xmlErrorPtr)
{
    auto* context = static_cast<xmlParserCtxtPtr>(userData);
    *static_cast<bool*>(context->_private) = true;
    context->disableSAX = 1;
    context->instate = XML_PARSER_EOF;
}

// Hands the attributes of every further piece to the first, keeping their order.
xmlNode* joinPieces(xmlNode* wrapper)
{
    xmlNode* first = wrapper ? wrapper->children : nullptr;
    if (!first || first->type != XML_ELEMENT_NODE)
        return nullptr;
    xmlAttr* last = first->properties;
    while (last && last->next)
        last = last->next;
    for (xmlNode* piece = first->next; piece; piece = piece->next) {
        xmlAttr* moved = piece->properties;
        piece->properties = nullptr;
        for (xmlAttr* a = moved; a; a = a->next) {
            a->parent = first;
            a->prev = last;
            if (last)
                last->next = a;
            else
                first->properties = a;
            last = a;
        }
    }
    return first;
}

} // namespace

ElementParser::ElementParser(QByteArray declaration)
    : m_declaration(std::move(declaration)), m_context(xmlNewParserCtxt())
{
    if (m_context) {
        m_context->userData = m_context;
        m_context->sax->serror = stopAtFirstProblem;
    }
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
}

ElementParser::~ElementParser()
{
    m_document = XmlDocument();
    xmlFreeParserCtxt(m_context);
    xmlSetGenericErrorFunc(nullptr, nullptr);
}

xmlNode* ElementParser::parse(QByteArrayView element)
{
    m_document = XmlDocument();
    if (!m_context || element.size() > MAXBYTES)
        return nullptr;
    const StartTag tag = StartTag::read(element, 0, XmlInputGuard::MAXATTRIBUTES);
    if (!tag.closed || tag.attributes > MAXATTRIBUTES)
        return nullptr;
    const QByteArray bytes = wrap(element, tag);
    if (XmlInputGuard::check(bytes) != XmlInputGuard::Accepted)
        return nullptr;
    bool problem = false;
    m_context->_private = &problem;
    xmlDoc* doc = xmlCtxtReadMemory(m_context, bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    m_context->_private = nullptr;
    m_document = XmlDocument::adopt(doc);
    if (problem || !m_context->wellFormed) {
        m_document = XmlDocument();
        return nullptr;
    }
    return joinPieces(m_document.root());
}

// <_> holds the element, its start tag cut after every XmlInputGuard::MAXATTRIBUTES-th attribute:
// the first piece keeps the rest of the element, each further one is an empty element.
QByteArray ElementParser::wrap(QByteArrayView element, const StartTag& tag) const
{
    const QByteArrayView name = element.sliced(1, tag.nameEnd - 1);
    QByteArray bytes;
    bytes.reserve(m_declaration.size() + element.size() + (name.size() + 3) * tag.cuts.size() + 7);
    bytes += m_declaration;
    bytes += "<_>";
    qsizetype from = tag.nameEnd;
    for (qsizetype i = 0; i <= tag.cuts.size(); ++i) {
        const qsizetype to = i < tag.cuts.size() ? tag.cuts.at(i) : tag.attributesEnd;
        bytes += '<';
        bytes += name;
        bytes += element.sliced(from, to - from);
        if (i == 0)
            bytes += element.sliced(tag.attributesEnd);
        else
            bytes += "/>";
        from = to;
    }
    bytes += "</_>";
    return bytes;
}
