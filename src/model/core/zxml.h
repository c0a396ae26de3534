#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

// The shared reading layer over libxml2; writers call the library directly.

// The first element child of node whose name equals name exactly; null when there is none.
xmlNode* zxmlGetChildByName(xmlNode* node, const QString& name);

// The attribute's text decoded from UTF-8; empty when node is null, has no such attribute or the
// attribute has no text.
QString zxmlGetProperty(xmlNode* node, QString name);

// The UTF-8 text of node's first child node; the null string when it has none.
QString zxmlFirstChildText(xmlNode* node);

// The text of all of node's text and CDATA children, in order; a comment or an element between
// them does not cut the text short.
QString zxmlCharacterData(xmlNode* node);

// Whether node is an element of that name.
bool zxmlIsElement(xmlNode* node, const char* name);

// Sets the attribute to value, encoded as UTF-8.
void zxmlSetProperty(xmlNode* node, const char* name, const QString& value);

// Appends an element holding text as text: "<" and "&" are escaped, not parsed.
xmlNode* zxmlNewTextChild(xmlNode* parent, const char* name, const QString& text);

// The whole document as UTF-8 text, indented as every file of the program is written.
QByteArray zxmlDumpDocument(xmlDoc* doc);

// A name for the XML library's functions.
inline const xmlChar* zxmlName(const char* name)
{
    return reinterpret_cast<const xmlChar*>(name);
}

// Encodes a QString for the XML library's setters; the buffer lives as long as the returned array.
inline const xmlChar* zxmlString(const QByteArray& utf8)
{
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}
