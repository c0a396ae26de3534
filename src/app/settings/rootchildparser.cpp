#include "rootchildparser.h"

#include "emptyentity.h"
#include "linkedlibxml2.h"
#include "tagscan.h"

#include <libxml/SAX2.h>
#include <libxml/dict.h>
#include <libxml/globals.h>
#include <libxml/parser.h>

#include <cstring>
#include <optional>

namespace {

void ignoreMessage(void*, const char*, ...) {}

QString utf8(const xmlChar* text, qsizetype length = -1)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(text), length);
}

// Without entity substitution libxml2 hands over each '&' of a value as the reference "&#38;", to
// be read again by its tree builder. A reference to any other entity left a NUL (see emptyEntity()),
// which no character of a document can be.
QString attributeValue(const xmlChar* begin, const xmlChar* end)
{
    return utf8(begin, end - begin).replace(QLatin1String("&#38;"), QLatin1String("&")).remove(QChar(0));
}

// libxml2's tree names an element whose prefix is bound by its local name, one whose prefix is
// not bound by the whole name.
QString elementName(const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri)
{
    return prefix && !uri ? utf8(prefix) + QLatin1Char(':') + utf8(localName) : utf8(localName);
}

// The parse of one document. The callbacks get the parser context (so that libxml2's own SAX2
// callbacks for the document type declaration work as usual), and find this in its _private.
class Parse
{
public:
    Parse(QByteArrayView bytes, const RootChildParser::Visitor& visit) : m_bytes(bytes), m_visit(visit)
    {
        const TagScan scan = TagScan::scan(bytes, RootChildParser::MAXTAGATTRIBUTES);
        m_end = scan.end;
        m_cutBecause = scan.problem;
    }

    void run();

    int elements = 0;
    QString problem;

private:
    // What the first child of the element being read is, as far as it has been read, as libxml2's
    // tree holds it: a text node runs until any other node, adjacent CDATA sections are one node.
    enum class FirstChild { None, Text, CData, Element, Done };

    static Parse* of(void* context, bool* ownDocument = nullptr);
    // The parse an event of the document itself belongs to; null for an event of libxml2's check
    // of an entity's text.
    static Parse* own(void* context);
    static int read(void* context, char* buffer, int length);
    static void error(void* context, xmlErrorPtr error);
    static void entityDeclaration(void* context, const xmlChar* name, int type, const xmlChar* publicId,
                                  const xmlChar* systemId, xmlChar* content);
    static void unparsedEntityDeclaration(void* context, const xmlChar* name, const xmlChar* publicId,
                                          const xmlChar* systemId, const xmlChar* notationName);
    static xmlEntityPtr entity(void* context, const xmlChar* name);
    static void attributeDeclaration(void* context, const xmlChar* element, const xmlChar* name, int type,
                                     int defaultType, const xmlChar* defaultValue, xmlEnumerationPtr values);
    static void startElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                             int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaulted,
                             const xmlChar** attributes);
    static void endElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri);
    static void characters(void* context, const xmlChar* text, int length);
    static void cdata(void* context, const xmlChar* text, int length);
    static void comment(void* context, const xmlChar* text);
    static void processingInstruction(void* context, const xmlChar* target, const xmlChar* data);

    void stop(const QString& why);
    // Keeps the first problem; the read goes on.
    void note(const QString& why);
    int line() const { return m_context ? xmlSAX2GetLineNumber(m_context) : 0; }
    // Whether the read has been stopped; libxml2 is then halted, which a callback of its own may do.
    bool halted();
    // Text (or a CDATA section, when cdata) inside the element being read.
    void readText(const xmlChar* text, int length, bool cdata);
    // A comment or processing instruction inside it.
    void otherNode();
    // Sets the depth. libxml2 gathers a comment's text only for a comment event, and then gives
    // up on a comment of more than 10,000,000 bytes, which it otherwise passes over whole; the
    // events are asked for only inside an element of the root, where a comment ends a text.
    void setDepth(int depth);
    void takeText(const xmlChar* text, int length);

    QByteArrayView m_bytes;
    const RootChildParser::Visitor& m_visit;
    xmlParserCtxtPtr m_context = nullptr;
    // The bytes past m_end are never handed to libxml2, for the reason in m_cutBecause.
    qsizetype m_end = 0;
    // The strings libxml2 puts in its name dictionary before it reads a byte.
    int m_ownNames = 0;
    QString m_cutBecause;
    qsizetype m_delivered = 0;
    bool m_stopped = false;
    // The elements libxml2 holds open, as its events tell: a start tag that it gives up before its
    // '>' is ended by no event, only by the error that says so.
    int m_depth = 0;
    // The element being read has a value too long to be written back; it is not handed over.
    bool m_overlong = false;
    long m_attributeDeclarations = 0;
    int m_errors = 0;
    long m_attributes = 0;
    int m_namespaces = 0;
    std::optional<SettingsElement> m_element;
    FirstChild m_firstChild = FirstChild::None;
};

Parse* Parse::of(void* context, bool* ownDocument)
{
    auto* parserContext = static_cast<xmlParserCtxtPtr>(context);
    auto* parse = static_cast<Parse*>(parserContext->_private);
    // libxml2 parses an entity's text once with a context of its own to check it; what it finds
    // there is not part of the document.
    if (ownDocument)
        *ownDocument = parse && parserContext == parse->m_context;
    return parse;
}

Parse* Parse::own(void* context)
{
    bool ownDocument = false;
    Parse* parse = of(context, &ownDocument);
    return ownDocument ? parse : nullptr;
}

void Parse::note(const QString& why)
{
    if (problem.isEmpty())
        problem = why;
}

void Parse::stop(const QString& why)
{
    note(why);
    m_stopped = true;
}

bool Parse::halted()
{
    // What libxml2 has read already would otherwise still be parsed, and a few bytes can cost much
    // (an element that a document type declaration gives thousands of default attributes).
    if (m_stopped)
        xmlStopParser(m_context);
    return m_stopped;
}

// Stopping here is telling libxml2 that the input ends: libxml2 may not be halted from inside a
// read, and the end of the input ends every one of its loops.
//
// libxml2 2.9 keeps every different name (of an element, attribute, entity, PI target or
// declaration) in a dictionary whose hash table stops growing at about 16,000 buckets, so that
// each lookup then walks a chain that grows with the names held, and a file of many different
// names costs the square of its size. libxml2 asks for a few kilobytes at a time, which hold only
// so many names, so a bound checked here holds whatever shape the names come in, also where no SAX
// event tells of them (a content model, a mismatched end tag).
int Parse::read(void* context, char* buffer, int length)
{
    auto* parse = static_cast<Parse*>(context);
    if (parse->m_context && xmlDictSize(parse->m_context->dict) > parse->m_ownNames + RootChildParser::MAXNAMES)
        parse->stop(QStringLiteral("line %1: it holds more than %2 different names")
                        .arg(parse->line())
                        .arg(RootChildParser::MAXNAMES));
    const qsizetype n = qMin(qsizetype(length), parse->m_end - parse->m_delivered);
    // What libxml2 holds already up to the cut is still read.
    if (n <= 0 && parse->m_end < parse->m_bytes.size())
        parse->note(parse->m_cutBecause);
    if (parse->m_stopped || n <= 0)
        return 0;
    std::memcpy(buffer, parse->m_bytes.data() + parse->m_delivered, std::size_t(n));
    parse->m_delivered += n;
    return int(n);
}

void Parse::error(void* context, xmlErrorPtr error)
{
    Parse* parse = of(context);
    if (!parse || !error || error->level < XML_ERR_ERROR)
        return;
    parse->note(QStringLiteral("line %1: %2").arg(error->line).arg(utf8(BAD_CAST error->message).trimmed()));
    // The one error that names the element: a start tag given up before its '>', which libxml2
    // closes without an end event.
    if (error->domain == XML_FROM_PARSER && error->code == XML_ERR_GT_REQUIRED && error->str1
        && parse->m_depth > 0 && context == parse->m_context)
        parse->setDepth(parse->m_depth - 1);
    // libxml2 spells out every error it meets, which in a file of nothing but errors costs far more
    // than the parse.
    if (++parse->m_errors > RootChildParser::MAXERRORS)
        parse->stop(QStringLiteral("more than %1 errors").arg(RootChildParser::MAXERRORS));
}

void Parse::startElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                         int namespaceCount, const xmlChar**, int attributeCount, int,
                         const xmlChar** attributes)
{
    Parse* parse = own(context);
    if (!parse)
        return;
    const int depth = parse->m_depth;
    parse->setDepth(depth + 1);
    parse->m_attributes += attributeCount;
    parse->m_namespaces += namespaceCount;
    if (parse->m_attributes > RootChildParser::MAXATTRIBUTES)
        parse->stop(QStringLiteral("it holds more than %1 attributes").arg(RootChildParser::MAXATTRIBUTES));
    if (parse->m_namespaces > RootChildParser::MAXNAMESPACES)
        parse->stop(QStringLiteral("it declares more than %1 namespaces").arg(RootChildParser::MAXNAMESPACES));
    if (parse->halted())
        return;
    if (depth == 1) {
        SettingsElement& element = parse->m_element.emplace();
        element.name = elementName(localName, prefix, uri);
        parse->m_overlong = false;
        // Five pointers each: local name, prefix, namespace, value start and value end. Of two
        // attributes of one name the first counts, as for a lookup in libxml2's tree.
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar* const* a = attributes + 5 * i;
            const QString name = utf8(a[0]);
            if (element.attributes.contains(name))
                continue;
            const QString value = attributeValue(a[3], a[4]);
            parse->m_overlong = parse->m_overlong || value.size() > RootChildParser::MAXVALUE;
            element.attributes.insert(name, value);
        }
        parse->m_firstChild = FirstChild::None;
    } else if (depth == 2 && parse->m_element) {
        parse->m_element->hasChild = true;
        parse->m_firstChild = parse->m_firstChild == FirstChild::None ? FirstChild::Element : FirstChild::Done;
    }
}

void Parse::endElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    Parse* parse = own(context);
    if (!parse)
        return;
    const int depth = parse->m_depth;
    parse->setDepth(qMax(0, depth - 1));
    if (parse->halted() || !parse->m_element)
        return;
    if (depth == 2) {
        if (parse->m_overlong) {
            parse->note(QStringLiteral("line %1: %2 holds a value longer than %3 characters")
                            .arg(parse->line())
                            .arg(parse->m_element->name)
                            .arg(RootChildParser::MAXVALUE));
        } else {
            ++parse->elements;
            parse->m_visit(*parse->m_element);
        }
        parse->m_element.reset();
    } else if (depth == 3 && parse->m_firstChild == FirstChild::Element) {
        parse->m_firstChild = FirstChild::Done;
    }
}

void Parse::takeText(const xmlChar* text, int length)
{
    QString& taken = m_element->text;
    // Beyond the longest value the element is not handed over, and the rest costs nothing.
    if (m_overlong)
        return;
    taken += utf8(text, length);
    m_overlong = taken.size() > RootChildParser::MAXVALUE;
}

void Parse::readText(const xmlChar* text, int length, bool cdata)
{
    if (halted() || !m_element)
        return;
    if (m_depth == 2) {
        m_element->hasChild = true;
        const FirstChild kind = cdata ? FirstChild::CData : FirstChild::Text;
        if (m_firstChild == FirstChild::None)
            m_firstChild = kind;
        else if (m_firstChild != kind)
            m_firstChild = FirstChild::Done;
    }
    // The text inside an element child counts whole, as libxml2 gives an element's content.
    const bool inFirstChild = (m_depth == 2 && m_firstChild != FirstChild::Done)
        || (m_depth > 2 && m_firstChild == FirstChild::Element);
    if (inFirstChild)
        takeText(text, length);
}

// Before any text such a node is passed over; after text it ends the first child.
void Parse::otherNode()
{
    if (m_element && m_depth == 2 && (m_firstChild == FirstChild::Text || m_firstChild == FirstChild::CData))
        m_firstChild = FirstChild::Done;
}

void Parse::setDepth(int depth)
{
    m_depth = depth;
    m_context->sax->comment = depth >= 2 ? comment : nullptr;
}

// A reference to an unknown entity comes as empty text (emptyEntity()). It reads as nothing, so
// it starts no child: the text, CDATA section or element after it is the first. (An empty CDATA
// section is a child.)
void Parse::characters(void* context, const xmlChar* text, int length)
{
    if (Parse* parse = own(context); parse && length > 0)
        parse->readText(text, length, false);
}

void Parse::cdata(void* context, const xmlChar* text, int length)
{
    if (Parse* parse = own(context))
        parse->readText(text, length, true);
}

void Parse::comment(void* context, const xmlChar*)
{
    if (Parse* parse = own(context))
        parse->otherNode();
}

void Parse::processingInstruction(void* context, const xmlChar*, const xmlChar*)
{
    if (Parse* parse = own(context))
        parse->otherNode();
}

// A file the program writes declares no entity and refers to none. libxml2 parses an entity's
// text again wherever it is referred to, so a few references to a long entity cost the square of
// the file; none is declared, and every reference reads as nothing.
void Parse::entityDeclaration(void* context, const xmlChar* name, int, const xmlChar*, const xmlChar*, xmlChar*)
{
    if (Parse* parse = own(context); parse && parse->problem.isEmpty())
        parse->note(QStringLiteral("line %1: it declares the entity %2").arg(parse->line()).arg(utf8(name)));
}

void Parse::unparsedEntityDeclaration(void* context, const xmlChar* name, const xmlChar*, const xmlChar*,
                                      const xmlChar*)
{
    entityDeclaration(context, name, 0, nullptr, nullptr, nullptr);
}

xmlEntityPtr Parse::entity(void* context, const xmlChar* name)
{
    Parse* parse = own(context);
    if (parse && parse->problem.isEmpty())
        parse->note(QStringLiteral("line %1: a reference to the entity %2").arg(parse->line()).arg(utf8(name)));
    return emptyEntity();
}

// Each attribute an element gets by default from the document type declaration is compared with
// all others of its start tag, as one written there is.
void Parse::attributeDeclaration(void* context, const xmlChar* element, const xmlChar* name, int type,
                                 int defaultType, const xmlChar* defaultValue, xmlEnumerationPtr values)
{
    Parse* parse = own(context);
    if (parse && ++parse->m_attributeDeclarations > RootChildParser::MAXTAGATTRIBUTES) {
        parse->stop(QStringLiteral("line %1: it declares more than %2 attributes")
                        .arg(parse->line())
                        .arg(RootChildParser::MAXTAGATTRIBUTES));
    }
    if (!parse || parse->halted()) {
        xmlFreeEnumeration(values);
        return;
    }
    xmlSAX2AttributeDecl(context, element, name, type, defaultType, defaultValue, values);
}

void Parse::run()
{
    xmlSAXHandler handler;
    xmlSAXVersion(&handler, 2);
    handler.serror = error;
    handler.startElementNs = startElement;
    handler.endElementNs = endElement;
    handler.characters = characters;
    handler.ignorableWhitespace = characters;
    handler.cdataBlock = cdata;
    // Comments and processing instructions hold no text, but end the text before them (see
    // setDepth for comments).
    handler.comment = nullptr;
    handler.processingInstruction = processingInstruction;
    handler.reference = nullptr;
    handler.entityDecl = entityDeclaration;
    handler.unparsedEntityDecl = unparsedEntityDeclaration;
    handler.getEntity = entity;
    handler.getParameterEntity = entity;
    handler.attributeDecl = attributeDeclaration;
    m_context = xmlCreateIOParserCtxt(&handler, nullptr, read, nullptr, this, XML_CHAR_ENCODING_NONE);
    if (!m_context) {
        problem = QStringLiteral("the XML parser could not be started");
        return;
    }
    m_context->_private = this;
    m_ownNames = xmlDictSize(m_context->dict);
    xmlCtxtUseOptions(m_context, XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // Problems without a parser context (encoding conversion) go to the global handler, which
    // prints them; a problem with the context follows each.
    xmlGenericErrorFunc previousHandler = xmlGenericError;
    void* previousContext = xmlGenericErrorContext;
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    xmlParseDocument(m_context);
    xmlSetGenericErrorFunc(previousContext, previousHandler);
    if (problem.isEmpty() && !m_context->wellFormed)
        problem = QStringLiteral("it is not well-formed XML");
    xmlFreeDoc(m_context->myDoc);
    m_context->myDoc = nullptr;
    xmlFreeParserCtxt(m_context);
    m_context = nullptr;
}

} // namespace

void RootChildParser::parse(QByteArrayView bytes, const Visitor& visit)
{
    if (const QString mismatch = LinkedLibxml2::mismatch(); !mismatch.isEmpty()) {
        m_elements = 0;
        m_problem = mismatch;
        return;
    }
    Parse parse(bytes, visit);
    parse.run();
    m_elements = parse.elements;
    m_problem = parse.problem;
}
