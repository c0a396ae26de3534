#include "indexedattributes.h"

namespace {

// The index in a name of the letter followed by a number written without a leading zero; -1
// for any other name, or an index of limit or more.
long indexOf(const xmlChar* name, char letter, std::size_t limit)
{
    if (name[0] != xmlChar(letter) || name[1] == 0 || (name[1] == '0' && name[2] != 0))
        return -1;
    std::size_t index = 0;
    for (const xmlChar* c = name + 1; *c; ++c) {
        if (*c < '0' || *c > '9')
            return -1;
        index = index * 10 + std::size_t(*c - '0');
        if (index >= limit)
            return -1;
    }
    return long(index);
}

} // namespace

IndexedAttributes::IndexedAttributes(xmlNode* element, char letter)
{
    std::size_t count = 0;
    for (xmlAttr* a = element->properties; a; a = a->next)
        ++count;
    m_byIndex.assign(count, nullptr);
    for (xmlAttr* a = element->properties; a; a = a->next) {
        // As a lookup by name finds the first of two attributes of one name.
        if (const long index = indexOf(a->name, letter, count); index >= 0 && !m_byIndex[std::size_t(index)])
            m_byIndex[std::size_t(index)] = a;
    }
}

int IndexedAttributes::runLength() const
{
    int length = 0;
    while (std::size_t(length) < m_byIndex.size() && !value(length).isEmpty())
        ++length;
    return length;
}

QString IndexedAttributes::value(int index) const
{
    if (index < 0 || std::size_t(index) >= m_byIndex.size() || !m_byIndex[std::size_t(index)])
        return QString();
    xmlChar* text = xmlNodeGetContent(reinterpret_cast<xmlNode*>(m_byIndex[std::size_t(index)]));
    const QString result = QString::fromUtf8(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return result;
}
