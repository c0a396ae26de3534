#pragma once

#include "core/xmlsink.h"

#include <QByteArray>

#include <string>
#include <vector>

// Writes a whole document as UTF-8 text in one pass, byte for byte as libxml2 dumps the same
// tree with formatting on (two spaces per level, empty elements closed with "/>"), without
// building the tree.
class XmlTextWriter : public XmlSink
{
public:
    // sizeHint: the bytes to reserve up front.
    explicit XmlTextWriter(qsizetype sizeHint = 0);

    void startElement(const char* name) override;
    void endElement() override;
    // Closes every element still open and hands over the text.
    QByteArray finish();

protected:
    void writeAttribute(const char* name, std::string_view value) override;
    void writeText(std::string_view text) override;

private:
    void closeStartTag();
    void indent();

    QByteArray m_out;
    std::vector<std::string> m_open;
    bool m_startTagOpen = false;
    // The element open now holds text.
    bool m_inline = false;
};
