#include "projectfile.h"

#include "core/regularfile.h"
#include "core/xmlinputguard.h"
#include "core/zxml.h"

#include <QCoreApplication>
#include <QFile>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

namespace {

// The first problem the parser reported, which ends the parse.
struct ParseProblem
{
    bool seen = false;
    int line = 0;
    int code = 0;
    QString message;
};

// Problems without a parser context (encoding conversion) go to the global handler; they are
// followed by one that has a context, so they need not be printed.
void ignoreMessage(void*, const char*, ...) {}

// A project file is either clean or refused, so the parser stops at the first error or warning
// instead of recovering through the rest: a file full of faults costs no more than its first
// one, and the parser never reads on where its view of the markup could differ from
// XmlInputGuard's. This is how libxml2 itself stops on an allocation failure: the input stays
// allocated and every parse loop ends at XML_PARSER_EOF.
void stopAtFirstProblem(void* userData, xmlErrorPtr error)
{
    auto* context = static_cast<xmlParserCtxtPtr>(userData);
    auto* first = static_cast<ParseProblem*>(context->_private);
    if (!first->seen && error) {
        first->line = error->line;
        first->code = error->code;
        first->message = QString::fromUtf8(error->message).trimmed();
    }
    first->seen = true;
    context->disableSAX = 1;
    context->instate = XML_PARSER_EOF;
}

// The parser's own words with its line, except for its nesting limit, which it words for
// programmers ("use XML_PARSE_HUGE option").
QString describe(const ParseProblem& problem)
{
    if (problem.code == XML_ERR_INTERNAL_ERROR && problem.message.startsWith(QLatin1String("Excessive depth")))
        //: Elemente sind tiefer als %L1 Ebenen verschachtelt.
        return QCoreApplication::translate("ProjectFile", "Elements are nested deeper than %L1 levels.")
            .arg(xmlParserMaxDepth);
    if (problem.message.isEmpty())
        //: Die Datei ist kein wohlgeformtes XML.
        return QCoreApplication::translate("ProjectFile", "The file is not well-formed XML.");
    //: %1: line number, %2: the XML parser's message (English)
    return QCoreApplication::translate("ProjectFile", "Line %1: %2")
        .arg(QString::number(problem.line), problem.message);
}

// Characters of the element's direct text, counted in UTF-8 without reading them into a string.
qsizetype nameLength(xmlNode* element)
{
    qsizetype length = 0;
    for (xmlNode* child = element->children; child; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content) {
            for (const xmlChar* c = child->content; *c; ++c)
                length += (*c & 0xC0) != 0x80;
        }
    }
    return length;
}

} // namespace

ProjectFile::ProjectFile(const QString& fileName)
{
    QFile file(fileName);
    if (!RegularFile::open(file, QIODevice::ReadOnly, &m_error))
        return;
    // One byte past the limit instead of trusting size().
    parse(file.read(MAXBYTES + 1));
}

ProjectFile ProjectFile::fromBytes(const QByteArray& bytes)
{
    ProjectFile f;
    f.parse(bytes);
    return f;
}

void ProjectFile::parse(const QByteArray& bytes)
{
    if (bytes.size() > MAXBYTES) {
        //: Die Datei ist größer als 32 MiB.
        m_error = QCoreApplication::translate("ProjectFile", "The file is larger than 32 MiB.");
        return;
    }
    if (const XmlInputGuard::Verdict verdict = XmlInputGuard::check(bytes); verdict != XmlInputGuard::Accepted) {
        m_error = XmlInputGuard::reason(verdict);
        return;
    }
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context)
        return;
    ParseProblem problem;
    context->_private = &problem;
    context->userData = context;
    context->sax->serror = stopAtFirstProblem;
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    // Without the indentation between elements and with short texts kept in their nodes, the
    // tree of a large program takes about half the memory and allocations.
    xmlDoc* doc = xmlCtxtReadMemory(context, bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                    XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING
                                        | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT);
    const bool clean = doc && !problem.seen && context->wellFormed && context->errNo == 0 && xmlDocGetRootElement(doc);
    xmlFreeParserCtxt(context);
    xmlSetGenericErrorFunc(nullptr, nullptr);
    if (!clean) {
        xmlFreeDoc(doc);
        m_error = describe(problem);
        return;
    }
    m_error = checkLimits(xmlDocGetRootElement(doc));
    if (!m_error.isEmpty()) {
        xmlFreeDoc(doc);
        return;
    }
    m_doc.reset(doc);
}

// One walk over the tree, before anything is built from it.
QString ProjectFile::checkLimits(xmlNode* root)
{
    int blocks = 0, nets = 0;
    for (xmlNode* child = root->children; child; child = child->next) {
        if (zxmlIsElement(child, "node") || zxmlIsElement(child, "stateblock"))
            ++blocks;
        else if (zxmlIsElement(child, "net"))
            ++nets;
    }
    if (blocks > MAXBLOCKS)
        //: Das Programm hat mehr als %L1 Blöcke.
        return QCoreApplication::translate("ProjectFile", "The program has more than %L1 blocks.").arg(MAXBLOCKS);
    if (nets > MAXNETS)
        //: Das Programm hat mehr als %L1 Netze.
        return QCoreApplication::translate("ProjectFile", "The program has more than %L1 nets.").arg(MAXNETS);
    int elements = 0;
    for (xmlNode* node = root; node;) {
        if (node->type == XML_ELEMENT_NODE) {
            if (++elements > MAXELEMENTS)
                //: Die Datei hat mehr als %L1 Elemente.
                return QCoreApplication::translate("ProjectFile", "The file has more than %L1 elements.").arg(MAXELEMENTS);
            if (zxmlIsElement(node, "name") && nameLength(node) > MAXNAME)
                //: Ein Name ist länger als %L1 Zeichen.
                return QCoreApplication::translate("ProjectFile", "A name is longer than %L1 characters.").arg(MAXNAME);
        }
        // Depth first, without recursion: a deep file must not exhaust the stack.
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        while (node && node != root && !node->next)
            node = node->parent;
        node = node && node != root ? node->next : nullptr;
    }
    return QString();
}

xmlNode* ProjectFile::root() const
{
    return m_doc ? xmlDocGetRootElement(m_doc.get()) : nullptr;
}

ProjectFile::Kind ProjectFile::kind() const
{
    return kindOf(root());
}

ProjectFile::Kind ProjectFile::kindOf(xmlNode* root)
{
    const QString type = zxmlGetProperty(root, QStringLiteral("type"));
    if (type == QLatin1String("state"))
        return FunctionBlockProgram;
    if (type == QLatin1String("statechart"))
        return FlowControlProgram;
    return Invalid;
}
