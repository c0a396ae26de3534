#pragma once

#include <QByteArray>

#include <memory>

#include <libxml/tree.h>

// An owned libxml2 document, freed with the object on every path.
class XmlDocument
{
public:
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
