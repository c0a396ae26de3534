#pragma once

#include "settingselement.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

// Reads an XML document as libxml2 reads it in recover mode (no entity substitution, no DTD
// loading, no network), and hands over each element that the root holds directly once libxml2
// has ended it: an element whose start tag was never closed, or one inside another element (where
// a missing slash or a broken comment puts it), is not handed over.
//
// The read is linear in the input, whatever its shape. libxml2 2.9 compares every attribute of a
// start tag with all earlier ones, and every value of a list in a declaration with all earlier
// ones, so the input ends, as if it ended there, before the first start tag of more than
// MAXTAGATTRIBUTES attributes or declaration of a list of more values (TagScan finds them before
// libxml2 sees a byte). The parse ends once the document has declared more than MAXATTRIBUTES
// attributes or MAXNAMESPACES namespaces in all, more than MAXTAGATTRIBUTES in its document type
// declaration, once libxml2 holds more than MAXNAMES different names (of elements, attributes,
// entity references, PI targets and declarations: its name dictionary slows down with each), and
// after MAXERRORS errors. No entity is declared, and a reference to one reads as nothing: libxml2
// would parse an entity's text again at every reference. Both count as problems. Nothing else is
// bounded: comments, blanks, names and values of any length cost once what they take.
//
// An element with a value (an attribute or its text) longer than MAXVALUE characters is not
// handed over, and that is a problem: what is handed over can be written back, and read again,
// within SettingsFile::MAXBYTES.
class RootChildParser
{
public:
    // A hand-written list of 4,000 recent files fits; the program writes at most 20 to one tag.
    static constexpr int MAXTAGATTRIBUTES = 8192;
    static constexpr int MAXATTRIBUTES = 32768;
    static constexpr int MAXNAMESPACES = 64;
    static constexpr int MAXERRORS = 1000;
    // The settings use a few dozen names; the longest tag of distinct attributes fits twice.
    static constexpr int MAXNAMES = 2 * MAXTAGATTRIBUTES;
    // What a line edit takes.
    static constexpr int MAXVALUE = 32767;

    using Visitor = std::function<void(const SettingsElement&)>;

    // Parses bytes (in any encoding libxml2 detects or is told), calling visit for each element in
    // document order. With a libxml2 of another series than LinkedLibxml2::READERSERIES nothing is
    // read, and the problem names the libxml2 found.
    void parse(QByteArrayView bytes, const Visitor& visit);

    // How many elements were handed over.
    int elements() const { return m_elements; }
    // Empty when libxml2 read all of the bytes without an error (warnings do not count); otherwise
    // the first error, with its line, or why the read ended early.
    QString problem() const { return m_problem; }

private:
    int m_elements = 0;
    QString m_problem;
};
