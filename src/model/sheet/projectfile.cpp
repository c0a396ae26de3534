#include "projectfile.h"

#include "core/regularfile.h"
#include "core/xmlinputguard.h"
#include "core/zxml.h"

#include <QCoreApplication>
#include <QFile>

#include <libxml/parser.h>

#include <algorithm>
#include <cstring>

namespace {

// The first problem the parser reported, and the input it reads, which ends there.
struct Parse
{
    explicit Parse(const QByteArray& input) : bytes(input) {}

    const QByteArray& bytes;
    qsizetype read = 0;
    bool seen = false;
    int line = 0;
    int number = 0;
    QString message;
};

// Problems without a parser context (encoding conversion) go to the global handler; they are
// followed by one that has a context, so they need not be printed.
void ignoreMessage(void*, const char*, ...) {}

// A project file is either clean or refused, so the parse ends at the first error or warning
// instead of recovering through the rest: a file full of faults costs no more than its first
// one, and the parser never reads on where its view of the markup could differ from
// XmlInputGuard's. The input ends there (readUntilAProblem gives no more), after the little the
// parser has read ahead: libxml2 2.9's xmlStopParser, called from an error handler, frees the
// input under the parse that reported the problem. The error is const from 2.12 on; the handler
// takes whichever type the headers pass.
template <typename Error>
void keepFirstProblem(void* userData, Error error)
{
    auto* parse = static_cast<Parse*>(static_cast<xmlParserCtxtPtr>(userData)->_private);
    if (!parse->seen && error) {
        parse->line = error->line;
        parse->number = error->int1;
        parse->message = QString::fromUtf8(error->message).trimmed();
    }
    parse->seen = true;
}

int readUntilAProblem(void* context, char* buffer, int length)
{
    auto* parse = static_cast<Parse*>(context);
    if (parse->seen)
        return 0;
    const int count = int(std::min<qsizetype>(length, parse->bytes.size() - parse->read));
    std::memcpy(buffer, parse->bytes.constData() + parse->read, size_t(count));
    parse->read += count;
    return count;
}

// The parser's own words with its line, except for its nesting limit, which it words for
// programmers ("use XML_PARSE_HUGE option") and gives as the problem's number. Its code differs
// between libxml2's series, its words do not.
QString describe(const Parse& problem)
{
    if (problem.message.startsWith(QLatin1String("Excessive depth")))
        //: Elemente sind tiefer als %L1 Ebenen verschachtelt.
        return QCoreApplication::translate("ProjectFile", "Elements are nested deeper than %L1 levels.")
            .arg(problem.number);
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
    Parse parse(bytes);
    context->_private = &parse;
    context->userData = context;
    context->sax->serror = keepFirstProblem;
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    // Without the indentation between elements and with short texts kept in their nodes, the
    // tree of a large program takes about half the memory and allocations.
    xmlDoc* doc = xmlCtxtReadIO(context, readUntilAProblem, nullptr, &parse, nullptr, nullptr,
                                XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT);
    const bool clean = doc && !parse.seen && context->wellFormed && context->errNo == 0 && xmlDocGetRootElement(doc);
    xmlFreeParserCtxt(context);
    xmlSetGenericErrorFunc(nullptr, nullptr);
    if (!clean) {
        xmlFreeDoc(doc);
        m_error = describe(parse);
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
                return QCoreApplication::translate("ProjectFile", "The file has more than %L1 elements.")
                    .arg(MAXELEMENTS);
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
