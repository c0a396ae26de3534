/*
 * Reads and writes libxml2 nodes in terms of QString, converting to and from UTF-8 on the way. The
 * reading functions accept a null node and answer with null, false or an empty string. Strings the
 * library allocates are copied into Qt types and released here, so callers have no library buffer
 * to free.
 */
#include "zxml.h"

xmlNode* zxmlGetChildByName(xmlNode* node, const QString& name)
{
    if (!node)
        return nullptr;
    for (xmlNode* child = node->children; child; child = child->next) {
        // Text between elements is also a child node, so the type is checked before the name.
        if (child->type == XML_ELEMENT_NODE && QString::fromUtf8(reinterpret_cast<const char*>(child->name)) == name)
            return child;
    }
    return nullptr;
}

QString zxmlGetProperty(xmlNode* node, QString name)
{
    if (!node || node->type != XML_ELEMENT_NODE)
        return QString();
    const QByteArray key = name.toUtf8();
    // key must stay a named variable, because zxmlString only points into its buffer.
    xmlChar* value = xmlGetProp(node, zxmlString(key));
    if (!value)
        return QString();
    QString result = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return result;
}

QString zxmlFirstChildText(xmlNode* node)
{
    if (!node || !node->children)
        return QString();
    // Only the first child counts, but if that is an element, its content includes the text of its
    // descendants.
    xmlChar* content = xmlNodeGetContent(node->children);
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

QString zxmlCharacterData(xmlNode* node)
{
    QByteArray utf8;
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
            utf8 += reinterpret_cast<const char*>(child->content);
    }
    return QString::fromUtf8(utf8);
}

bool zxmlIsElement(xmlNode* node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, zxmlName(name)) == 0;
}

void zxmlSetProperty(xmlNode* node, const char* name, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    xmlSetProp(node, zxmlName(name), zxmlString(utf8));
}

xmlNode* zxmlNewTextChild(xmlNode* parent, const char* name, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return xmlNewTextChild(parent, nullptr, zxmlName(name), zxmlString(utf8));
}

QByteArray zxmlDumpDocument(xmlDoc* doc)
{
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &buffer, &size, "UTF-8", 1);
    // Copies the bytes, so the library's buffer can be freed next.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), size);
    xmlFree(buffer);
    return bytes;
}
