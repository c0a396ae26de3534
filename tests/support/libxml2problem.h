#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

#include <libxml/parser.h>

// A program whose elements nest depth levels inside the root.
inline QByteArray nestedElements(int depth)
{
    return "<model type=\"state\">" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth)
        + "</model>";
}

// What libxml2 itself says of bytes it does not read, asked of the libxml2 the program runs with,
// since its series word some problems and count some limits differently: its first problem as
// "Line N: words", and the number that problem names (the limit passed, for one).
struct Libxml2Problem
{
    QString text;
    int number = 0;
};

template <typename Error>
void keepFirstLibxml2Problem(void* context, Error error)
{
    auto* problem = static_cast<Libxml2Problem*>(static_cast<xmlParserCtxtPtr>(context)->_private);
    if (problem->text.isEmpty() && error)
        *problem = {QString("Line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed()),
                    error->int1};
}

inline Libxml2Problem libxml2Problem(const QByteArray& bytes)
{
    Libxml2Problem problem;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    context->_private = &problem;
    context->sax->serror = keepFirstLibxml2Problem;
    xmlFreeDoc(xmlCtxtReadMemory(context, bytes.constData(), int(bytes.size()), nullptr, nullptr, 0));
    xmlFreeParserCtxt(context);
    return problem;
}

// The most levels of elements inside the root that libxml2 reads: 2.9 reads 256, 2.15 one less.
inline int libxml2Levels()
{
    const auto reads = [](int levels) { return libxml2Problem(nestedElements(levels)).text.isEmpty(); };
    int read = 1, refused = 2;
    while (refused <= 1 << 16 && reads(refused))
        read = std::exchange(refused, refused * 2);
    while (refused - read > 1) {
        const int levels = (read + refused) / 2;
        (reads(levels) ? read : refused) = levels;
    }
    return read;
}
