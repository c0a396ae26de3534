#include "projectfile.h"

#include "core/zxml.h"

#include <QFile>

#include <libxml/parser.h>

namespace {
// libxml2 reports parse problems through a global handler; a project file is either clean or
// refused, so the messages are not printed.
void ignoreMessage(void*, const char*, ...) {}
}  // namespace

ProjectFile::ProjectFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    parse(file.readAll());
}

ProjectFile ProjectFile::fromBytes(const QByteArray& bytes)
{
    ProjectFile f;
    f.parse(bytes);
    return f;
}

void ProjectFile::parse(const QByteArray& bytes)
{
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context)
        return;
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    xmlDoc* doc = xmlCtxtReadMemory(context, bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                    XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const bool clean = doc && context->wellFormed && context->errNo == 0 && xmlDocGetRootElement(doc);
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
