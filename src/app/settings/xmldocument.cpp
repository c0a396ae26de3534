#include "xmldocument.h"

#include "core/regularfile.h"
#include "core/xmlinputguard.h"
#include "core/zxml.h"

#include <QFile>

#include <libxml/parser.h>

XmlDocument XmlDocument::readRecovering(const QString& fileName, QString* openFailure, qint64 maxBytes)
{
    XmlDocument result;
    QFile file(fileName);
    if (!RegularFile::open(file, QIODevice::ReadOnly, openFailure))
        return result;
    // Read one byte past the limit instead of trusting size(): devices and pipes report none.
    const QByteArray bytes = file.read(maxBytes + 1);
    // The guard is exact only for a parser that stops at the first fault, which recovery does not;
    // it still keeps the plain super-linear shapes out of a file the user edits by hand.
    if (bytes.size() > maxBytes || XmlInputGuard::check(bytes) != XmlInputGuard::Accepted)
        return result;
    result.m_doc.reset(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                     XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!result.root())
        result.m_doc.reset();
    return result;
}

XmlDocument XmlDocument::adopt(xmlDoc* doc)
{
    XmlDocument result;
    result.m_doc.reset(doc);
    return result;
}

XmlDocument XmlDocument::create(const char* rootName)
{
    XmlDocument result;
    result.m_doc.reset(xmlNewDoc(BAD_CAST "1.0"));
    xmlDocSetRootElement(result.m_doc.get(), xmlNewNode(nullptr, BAD_CAST rootName));
    return result;
}

QByteArray XmlDocument::toBytes() const
{
    return zxmlDumpDocument(m_doc.get());
}

QString xmlFirstChildText(xmlNode* node)
{
    if (!node || !node->children)
        return {};
    xmlChar* content = xmlNodeGetContent(node->children);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(content)).trimmed();
    xmlFree(content);
    return text;
}
