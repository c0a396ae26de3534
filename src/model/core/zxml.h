#pragma once

#include <QString>

#include <libxml/tree.h>

// The shared reading layer over libxml2; writers call the library directly.

// The first element child of node whose name equals name exactly; null when there is none.
xmlNode* zxmlGetChildByName(xmlNode* node, const QString& name);

// The attribute's text decoded from UTF-8; empty when node is null, has no such attribute or the
// attribute has no text.
QString zxmlGetProperty(xmlNode* node, QString name);

// Encodes a QString for the XML library's setters; the buffer lives as long as the returned array.
inline const xmlChar* zxmlString(const QByteArray& utf8)
{
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}
