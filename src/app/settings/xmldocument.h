#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include <libxml/tree.h>

// An owned libxml2 document, freed with the object on every path.
class XmlDocument
{
public:
    // Reads a file the user may have edited by hand: in recover mode, so whatever the parser can
    // get past still counts. Null when the file cannot be read, is larger than maxBytes or yields
    // no root element; when it cannot be opened or is no regular file (opened without waiting),
    // openFailure tells why.
    static XmlDocument readRecovering(const QString& fileName, QString* openFailure = nullptr,
                                      qint64 maxBytes = 4 * 1024 * 1024);
    // Takes over a document libxml2 made; null stays null.
    static XmlDocument adopt(xmlDoc* doc);
    // A new version 1.0 document with an empty root element of that name.
    static XmlDocument create(const char* rootName);

    xmlDoc* get() const { return m_doc.get(); }
    xmlNode* root() const { return m_doc ? xmlDocGetRootElement(m_doc.get()) : nullptr; }
    // The document as indented UTF-8.
    QByteArray toBytes() const;

private:
    struct Deleter
    {
        void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
    };
    std::unique_ptr<xmlDoc, Deleter> m_doc;
};

// The text of node's first child, trimmed; empty when node has no child.
QString xmlFirstChildText(xmlNode* node);
