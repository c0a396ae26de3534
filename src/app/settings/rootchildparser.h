#pragma once

#include "settingselement.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

// Reads an XML document as libxml2 reads it in recover mode, through its SAX interface (no tree,
// nothing loaded or fetched), and hands over each element that the root holds directly, with every
// attribute and the text libxml2 hands over of it, once libxml2 has ended it, gives it up (a start
// tag that stops before its '>') or reaches the end of the file inside it. An attribute whose value
// the end of the file or an error cut before its closing quote is not handed over: half a value is
// no value. One element inside another (where a missing slash or a broken comment puts it) is not
// handed over.
//
// libxml2 reads all of the text, the prolog too, decoded into UTF-8 by SettingsText. Names are
// handed over as written: one with a prefix is not the plain name, whatever namespace the prefix
// stands for. No entity is declared, so a reference to one other than the five of XML reads as
// nothing. An attribute the parser gives by default is not the file's. The parse ends once the
// document has declared more than MAXATTRIBUTES attributes or MAXNAMESPACES namespaces in all,
// once libxml2 holds more than MAXNAMES different names (of elements, attributes, entity
// references and PI targets: the name dictionary of libxml2 before 2.12 slows down with each), and
// at the MAXERRORS-th error. Each of these, a reference to an entity, and every error libxml2
// reports count as problems.
//
// An element with a value (an attribute or its text) longer than MAXVALUE characters is not
// handed over, and that is a problem: what is handed over can be written back, and read again,
// within SettingsFile::MAXBYTES.
class RootChildParser
{
public:
    static constexpr int MAXATTRIBUTES = 32768;
    static constexpr int MAXNAMESPACES = 64;
    // libxml2 2.13 and later report no more than 100 errors of a parse.
    static constexpr int MAXERRORS = 100;
    // The settings use a few dozen names.
    static constexpr int MAXNAMES = 16384;
    // What a line edit takes.
    static constexpr int MAXVALUE = 32767;

    using Visitor = std::function<void(const SettingsElement&)>;

    // Parses bytes (in any encoding SettingsText reads), calling visit for each element in
    // document order.
    void parse(QByteArrayView bytes, const Visitor& visit);

    // How many elements were handed over.
    int elements() const { return m_elements; }
    // Empty when all of the bytes were read without a problem (warnings do not count); otherwise
    // the first problem, with its line, or why the read ended early.
    QString problem() const { return m_problem; }

private:
    int m_elements = 0;
    QString m_problem;
};
