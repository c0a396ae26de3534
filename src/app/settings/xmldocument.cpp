/*
 * Builds a libxml2 document that owns its root node, and hands that tree to zxmlDumpDocument for
 * output.
 */
#include "xmldocument.h"

#include "core/zxml.h"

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
