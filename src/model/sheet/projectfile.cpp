#include "projectfile.h"

#include "core/regularfile.h"
#include "core/xmlinputguard.h"
#include "core/zxml.h"

#include <QFile>

#include <libxml/parser.h>

namespace {

// Problems without a parser context (encoding conversion) go to the global handler; they are
// followed by one that has a context, so they need not be printed.
void ignoreMessage(void*, const char*, ...) {}

// A project file is either clean or refused, so the parser stops at the first error or warning
// instead of recovering through the rest: a file full of faults costs no more than its first
// one, and the parser never reads on where its view of the markup could differ from
// XmlInputGuard's. This is how libxml2 itself stops on an allocation failure: the input stays
// allocated and every parse loop ends at XML_PARSER_EOF.
void stopAtFirstProblem(void* userData, xmlErrorPtr)
{
    auto* context = static_cast<xmlParserCtxtPtr>(userData);
    *static_cast<bool*>(context->_private) = true;
    context->disableSAX = 1;
    context->instate = XML_PARSER_EOF;
}

} // namespace

ProjectFile::ProjectFile(const QString& fileName)
{
    QFile file(fileName);
    if (!RegularFile::open(file, QIODevice::ReadOnly))
        return;
    // One byte past the limit instead of trusting size(): devices and pipes report none.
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
    if (bytes.size() > MAXBYTES || XmlInputGuard::check(bytes) != XmlInputGuard::Accepted)
        return;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context)
        return;
    bool problem = false;
    context->_private = &problem;
    context->userData = context;
    context->sax->serror = stopAtFirstProblem;
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    // Without the indentation between elements and with short texts kept in their nodes, the
    // tree of a large program takes about half the memory and allocations.
    xmlDoc* doc = xmlCtxtReadMemory(context, bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                    XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING
                                        | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT);
    const bool clean = doc && !problem && context->wellFormed && context->errNo == 0 && xmlDocGetRootElement(doc);
    xmlFreeParserCtxt(context);
    xmlSetGenericErrorFunc(nullptr, nullptr);
    if (!clean) {
        xmlFreeDoc(doc);
        return;
    }
    m_doc.reset(doc);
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
