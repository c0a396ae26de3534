#include "zxml.h"

xmlNode* zxmlGetChildByName(xmlNode* node, const QString& name)
{
    if (!node)
        return nullptr;
    for (xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE
            && QString::fromUtf8(reinterpret_cast<const char*>(child->name)) == name)
            return child;
    }
    return nullptr;
}

QString zxmlGetProperty(xmlNode* node, QString name)
{
    if (!node || node->type != XML_ELEMENT_NODE)
        return QString();
    const QByteArray key = name.toUtf8();
    xmlChar* value = xmlGetProp(node, zxmlString(key));
    if (!value)
        return QString();
    QString result = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return result;
}
