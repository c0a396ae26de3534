#include "xmlsink.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool xmlCharacter(char16_t c)
{
    return c >= 0x20 ? c < 0xFFFE : c == '\t' || c == '\n' || c == '\r';
}

} // namespace

QByteArray XmlSink::writable(const QString& text)
{
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return xmlCharacter(c.unicode()); }))
        return text.toUtf8();
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (xmlCharacter(c.unicode()))
            kept += c;
    }
    return kept.toUtf8();
}

void XmlSink::attribute(const char* name, long long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    writeAttribute(name, std::string_view(digits, size_t(end - digits)));
}

void XmlSink::attribute(const char* name, double value)
{
    // Whole numbers below a million print as integers in this format; they are nearly every
    // number a program stores, and the shortcut saves a string per value. Negative zero keeps
    // its sign through the general path.
    if (std::abs(value) < 1e6 && value == std::trunc(value) && !(value == 0 && std::signbit(value))) {
        attribute(name, static_cast<long long>(value));
        return;
    }
    const QByteArray text = QString::number(value, 'g', 6).toUtf8();
    writeAttribute(name, std::string_view(text.constData(), size_t(text.size())));
}
