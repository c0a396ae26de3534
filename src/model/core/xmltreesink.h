#pragma once

#include "core/xmlsink.h"

#include <libxml/tree.h>

// Appends the elements it receives under an element of a libxml2 tree.
class XmlTreeSink : public XmlSink
{
public:
    explicit XmlTreeSink(xmlNode* parent) : m_current(parent) {}

    void startElement(const char* name) override;
    void endElement() override;

protected:
    void writeAttribute(const char* name, std::string_view value) override;
    void writeText(std::string_view text) override;

private:
    xmlNode* m_current;
};
