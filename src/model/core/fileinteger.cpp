#include "fileinteger.h"

#include "zxml.h"

namespace {

// Digits only, after an optional sign, between optional white space: a number, however long.
bool isDecimal(const QString& text)
{
    const QString t = text.trimmed();
    const int first = t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (t.size() <= first)
        return false;
    for (int i = first; i < t.size(); ++i) {
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

FileInteger::FileInteger(const QString& text, long long min, long long max)
{
    bool ok = false;
    long long number = text.toLongLong(&ok, 10);
    if (!ok) {
        // toLongLong fails alike for text and for a number it cannot hold; only the first is 0.
        if (isDecimal(text)) {
            m_side = text.trimmed().startsWith(QLatin1Char('-')) ? -1 : 1;
            m_value = m_side < 0 ? min : max;
            return;
        }
        number = 0;
    }
    m_side = number < min ? -1 : (number > max ? 1 : 0);
    m_value = m_side < 0 ? min : (m_side > 0 ? max : number);
}

FileInteger readFileInteger(xmlNode* element, const char* name, long long min, long long max)
{
    return FileInteger(zxmlGetProperty(element, QString::fromLatin1(name)), min, max);
}

unsigned readFileId(xmlNode* element, const char* name)
{
    return zxmlGetProperty(element, QString::fromLatin1(name)).toUInt();
}
