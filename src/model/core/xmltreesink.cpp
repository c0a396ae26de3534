#include "xmltreesink.h"

#include "core/zxml.h"

#include <string>

void XmlTreeSink::startElement(const char* name)
{
    m_current = xmlNewChild(m_current, nullptr, zxmlName(name), nullptr);
}

void XmlTreeSink::endElement()
{
    m_current = m_current->parent;
}

void XmlTreeSink::writeAttribute(const char* name, std::string_view value)
{
    const std::string terminated(value);
    xmlSetProp(m_current, zxmlName(name), reinterpret_cast<const xmlChar*>(terminated.c_str()));
}

void XmlTreeSink::writeText(std::string_view text)
{
    // An empty text node too, so that the element dumps as "<name></name>" as before.
    const std::string terminated(text);
    xmlAddChild(m_current, xmlNewDocText(m_current->doc, reinterpret_cast<const xmlChar*>(terminated.c_str())));
}
