#include "rootchildparser.h"

#include "emptyentity.h"
#include "settingstext.h"

#include <libxml/SAX2.h>
#include <libxml/dict.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <optional>

namespace {

void ignoreMessage(void*, const char*, ...) {}

QString utf8(const xmlChar* text, qsizetype length = -1)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(text), length);
}

// A name as the file writes it: one with a prefix is never taken for the plain name, whatever
// namespace the prefix stands for.
QString qualifiedName(const xmlChar* localName, const xmlChar* prefix)
{
    return prefix ? utf8(prefix) + QLatin1Char(':') + utf8(localName) : utf8(localName);
}

// libxml2 before 2.13 ends a value at the end of the text, at a '<' and at a character XML does not
// allow, reports that its closing quote is missing (or the '<', or the character) and hands the
// value over as its tag's last attribute, which the error leaves unfinished: the tag then ends right
// there. libxml2 2.13 and later pass such a value over themselves, and read past a '<' or such a
// character on to the closing quote.
constexpr bool handsOverCutValues = LIBXML_VERSION < 21300;

bool cutsValue(int code)
{
    return code == XML_ERR_ATTRIBUTE_NOT_FINISHED || code == XML_ERR_LT_IN_ATTRIBUTE || code == XML_ERR_INVALID_CHAR;
}

// The parser's dictionary of names: libxml2 2.14 has an accessor for it, earlier series only the
// member.
xmlDict* dictionaryOf(xmlParserCtxt* context)
{
#if LIBXML_VERSION >= 21400
    return xmlCtxtGetDict(context);
#else
    return context->dict;
#endif
}

// The parse of one document; libxml2 hands it to every callback as the user data.
class Parse
{
public:
    Parse(const QByteArray& text, const RootChildParser::Visitor& visit) : m_text(text), m_visit(visit) {}

    void run();

    int elements = 0;
    QString problem;

private:
    // What the first child of the element being read is, as far as it has been read, as libxml2's
    // tree holds it: a text node runs until any other node, adjacent CDATA sections are one node.
    enum class FirstChild { None, Text, CData, Element, Done };

    static int read(void* data, char* buffer, int length);
    // libxml2 2.12 hands the error over as const.
    template <typename Error>
    static void error(void* data, Error* error);
    static xmlEntityPtr entity(void* data, const xmlChar* name);
    static void startElement(void* data, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                             int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaulted,
                             const xmlChar** attributes);
    static void endElement(void* data, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri);
    static void characters(void* data, const xmlChar* text, int length);
    static void cdata(void* data, const xmlChar* text, int length);
    static void comment(void* data, const xmlChar* text);
    static void processingInstruction(void* data, const xmlChar* target, const xmlChar* text);

    // An element has ended, by its end tag or by an error that gives it up.
    void closeElement();
    // Hands over the element the root holds directly, as read so far.
    void handOver();
    void stop(const QString& why);
    // Keeps the first problem; the read goes on.
    void note(const QString& why);
    int line() const { return xmlSAX2GetLineNumber(m_context); }
    // Whether the read has been stopped; libxml2 is then halted, which a callback may do.
    bool halted();
    // Notes when libxml2 holds more names than it may.
    bool tooManyNames();
    // Text (or a CDATA section, when cdata) inside the element being read.
    void readText(const xmlChar* text, int length, bool cdata);
    // A comment or processing instruction inside it.
    void otherNode();
    void takeText(const xmlChar* text, int length);

    const QByteArray& m_text;
    const RootChildParser::Visitor& m_visit;
    xmlParserCtxtPtr m_context = nullptr;
    // The strings libxml2 puts in its name dictionary before it reads a byte.
    int m_ownNames = 0;
    qsizetype m_delivered = 0;
    bool m_stopped = false;
    // The elements libxml2 holds open, as its events tell: a start tag that it gives up before its
    // '>' is ended by no event, only by the error that says so.
    int m_depth = 0;
    // The element being read has a value too long to be written back; it is not handed over.
    bool m_overlong = false;
    int m_errors = 0;
    // Where in the text libxml2 reported a value cut short of its closing quote; -1 before any.
    long m_valueCutAt = -1;
    long m_attributes = 0;
    int m_namespaces = 0;
    std::optional<SettingsElement> m_element;
    FirstChild m_firstChild = FirstChild::None;
};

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
    // What libxml2 has read already would otherwise still be parsed.
    if (m_stopped)
        xmlStopParser(m_context);
    return m_stopped;
}

bool Parse::tooManyNames()
{
    if (xmlDictSize(dictionaryOf(m_context)) <= m_ownNames + RootChildParser::MAXNAMES)
        return false;
    stop(QStringLiteral("line %1: it holds more than %2 different names").arg(line()).arg(RootChildParser::MAXNAMES));
    return true;
}

// Stopping here is telling libxml2 that the input ends: libxml2 may not be halted from inside a
// read, and the end of the input ends every one of its loops. libxml2 asks for a few kilobytes at
// a time, which hold only so many names, so the bound on names checked here holds whatever shape
// they come in, also where no event tells of them (a mismatched end tag).
int Parse::read(void* data, char* buffer, int length)
{
    auto* parse = static_cast<Parse*>(data);
    if (parse->m_stopped || parse->tooManyNames())
        return 0;
    const qsizetype n = qMin(qsizetype(length), parse->m_text.size() - parse->m_delivered);
    if (n <= 0)
        return 0;
    std::memcpy(buffer, parse->m_text.constData() + parse->m_delivered, std::size_t(n));
    parse->m_delivered += n;
    return int(n);
}

template <typename Error>
void Parse::error(void* data, Error* error)
{
    auto* parse = static_cast<Parse*>(data);
    if (!error || error->level < XML_ERR_ERROR)
        return;
    // Of a file of nothing but errors, the first is told: spelling out each would cost more than the
    // parse.
    if (parse->problem.isEmpty())
        parse->note(QStringLiteral("line %1: %2").arg(error->line).arg(utf8(BAD_CAST error->message).trimmed()));
    // The one error that names the element: a start tag given up before its '>' (cut short, or
    // with no blank between two attributes), which libxml2 closes without an end event, keeping
    // the attributes read before.
    if (error->domain == XML_FROM_PARSER && error->code == XML_ERR_GT_REQUIRED && error->str1 && parse->m_depth > 0)
        parse->closeElement();
    if (handsOverCutValues && error->domain == XML_FROM_PARSER && cutsValue(error->code))
        parse->m_valueCutAt = xmlByteConsumed(parse->m_context);
    // libxml2 spells out every error it meets, which in a file of nothing but errors costs far more
    // than the parse.
    if (++parse->m_errors == RootChildParser::MAXERRORS)
        parse->stop(QStringLiteral("it holds %1 errors or more").arg(RootChildParser::MAXERRORS));
}

void Parse::startElement(void* data, const xmlChar* localName, const xmlChar* prefix, const xmlChar*,
                         int namespaceCount, const xmlChar**, int attributeCount, int defaulted,
                         const xmlChar** attributes)
{
    auto* parse = static_cast<Parse*>(data);
    const int depth = parse->m_depth++;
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
        element.name = qualifiedName(localName, prefix);
        parse->m_overlong = false;
        // Five pointers each: local name, prefix, namespace, value start and value end. Of two
        // attributes of one name the first counts, as for a lookup in libxml2's tree. The ones the
        // parser gave by default come last; they are not the file's. A tag that ends where a value
        // was cut ends with that value, which is not taken (nor, when the cut one was a namespace
        // declaration, which libxml2 keeps apart, the last attribute before it).
        const bool cut = parse->m_valueCutAt >= 0 && parse->m_valueCutAt == xmlByteConsumed(parse->m_context);
        for (int i = 0; i < attributeCount - defaulted - (cut ? 1 : 0); ++i) {
            const xmlChar* const* a = attributes + 5 * i;
            const QString name = qualifiedName(a[0], a[1]);
            if (element.attributes.contains(name))
                continue;
            const QString value = utf8(a[3], a[4] - a[3]).remove(QChar(0));
            parse->m_overlong = parse->m_overlong || value.size() > RootChildParser::MAXVALUE;
            element.attributes.insert(name, value);
        }
        parse->m_firstChild = FirstChild::None;
    } else if (depth == 2 && parse->m_element) {
        parse->m_element->hasChild = true;
        parse->m_firstChild = parse->m_firstChild == FirstChild::None ? FirstChild::Element : FirstChild::Done;
    }
}

void Parse::endElement(void* data, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* parse = static_cast<Parse*>(data);
    parse->halted();
    parse->closeElement();
}

// libxml2 is not halted here: an error handler may not do it.
void Parse::closeElement()
{
    const int depth = m_depth;
    m_depth = qMax(0, depth - 1);
    if (m_stopped || !m_element)
        return;
    if (depth == 2)
        handOver();
    else if (depth == 3 && m_firstChild == FirstChild::Element)
        m_firstChild = FirstChild::Done;
}

void Parse::handOver()
{
    if (m_overlong) {
        note(QStringLiteral("line %1: %2 holds a value longer than %3 characters")
                 .arg(line())
                 .arg(m_element->name)
                 .arg(RootChildParser::MAXVALUE));
    } else {
        ++elements;
        m_visit(*m_element);
    }
    m_element.reset();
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
    const bool inFirstChild =
        (m_depth == 2 && m_firstChild != FirstChild::Done) || (m_depth > 2 && m_firstChild == FirstChild::Element);
    if (inFirstChild)
        takeText(text, length);
}

// Before any text such a node is passed over; after text it ends the first child.
void Parse::otherNode()
{
    if (m_element && m_depth == 2 && (m_firstChild == FirstChild::Text || m_firstChild == FirstChild::CData))
        m_firstChild = FirstChild::Done;
}

// A reference to an unknown entity comes as empty text (emptyEntity()). It reads as nothing, so
// it starts no child: the text, CDATA section or element after it is the first. (An empty CDATA
// section is a child.)
void Parse::characters(void* data, const xmlChar* text, int length)
{
    if (length > 0)
        static_cast<Parse*>(data)->readText(text, length, false);
}

void Parse::cdata(void* data, const xmlChar* text, int length)
{
    static_cast<Parse*>(data)->readText(text, length, true);
}

void Parse::comment(void* data, const xmlChar*)
{
    static_cast<Parse*>(data)->otherNode();
}

void Parse::processingInstruction(void* data, const xmlChar*, const xmlChar*)
{
    static_cast<Parse*>(data)->otherNode();
}

// No handler declares an entity, so every reference reads as the empty entity. libxml2 also asks
// here when the document type declaration declares an entity or refers to one in a default value:
// neither is text of the file's elements.
xmlEntityPtr Parse::entity(void* data, const xmlChar* name)
{
    auto* parse = static_cast<Parse*>(data);
    if (parse->problem.isEmpty() && parse->m_context->inSubset == 0)
        parse->note(QStringLiteral("line %1: a reference to the entity %2").arg(parse->line()).arg(utf8(name)));
    return emptyEntity();
}

void Parse::run()
{
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.serror = &Parse::error;
    handler.startElementNs = startElement;
    handler.endElementNs = endElement;
    handler.characters = characters;
    handler.ignorableWhitespace = characters;
    handler.cdataBlock = cdata;
    // Comments and processing instructions hold no text, but end the text before them.
    handler.comment = comment;
    handler.processingInstruction = processingInstruction;
    handler.getEntity = entity;
    m_context = xmlCreateIOParserCtxt(&handler, this, read, nullptr, this, XML_CHAR_ENCODING_UTF8);
    if (!m_context) {
        note(QStringLiteral("the XML parser could not be started"));
        return;
    }
    m_ownNames = xmlDictSize(dictionaryOf(m_context));
    // The text is UTF-8 (SettingsText), whatever its declaration names. Nothing is loaded or
    // fetched: neither XML_PARSE_DTDLOAD nor a handler asks for an external subset or entity. No
    // entity is ever declared, so substitution only puts '&' for "&amp;" in a value, where
    // libxml2 2.9 would hand over "&#38;" for its tree to read again. Errors are not switched
    // off: from libxml2 2.13 on that would keep them from the handler too, which prints nothing.
    xmlCtxtUseOptions(m_context, XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_IGNORE_ENC);
    // Problems without a parser context (encoding conversion) go to the global handler, which
    // prints them; a problem with the context follows each.
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    xmlParseDocument(m_context);
    xmlSetGenericErrorFunc(nullptr, nullptr);
    // Where no handler takes the document, libxml2 makes one of its own to hold the entities
    // declared, which no reference reads.
#if LIBXML_VERSION >= 21400
    xmlFreeDoc(xmlCtxtGetDocument(m_context));
#else
    xmlFreeDoc(m_context->myDoc);
#endif
    // What the last read brought, or the parse stopped short of, may pass the bound on names.
    if (!m_stopped)
        tooManyNames();
    // An element the file never ends keeps what was read of it, as in libxml2's tree.
    if (m_element)
        handOver();
    xmlFreeParserCtxt(m_context);
    m_context = nullptr;
}

} // namespace

void RootChildParser::parse(QByteArrayView bytes, const Visitor& visit)
{
    const SettingsText text = SettingsText::decode(bytes);
    Parse parse(text.utf8, visit);
    parse.problem = text.problem;
    parse.run();
    m_elements = parse.elements;
    m_problem = parse.problem;
}
