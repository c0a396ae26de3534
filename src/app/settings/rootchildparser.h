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
// libxml2 2.9 compares every attribute of a start tag with all earlier ones, so a tag with many
// attributes costs the square of its length. The parse therefore ends early, as if the input ended
// there, where the parser holds more than MAXTOKEN bytes without having read anything from them (a
// comment excepted: libxml2 passes over those in a single pass), once the document has declared
// more than MAXATTRIBUTES attributes or MAXNAMESPACES namespaces in all, and after MAXERRORS
// errors. The whole read is then linear in the input.
class RootChildParser
{
public:
    // A hand-written list of 4,000 recent files fits; the program writes a few hundred bytes.
    static constexpr qsizetype MAXTOKEN = 128 * 1024;
    static constexpr int MAXATTRIBUTES = 32768;
    static constexpr int MAXNAMESPACES = 64;
    static constexpr int MAXERRORS = 1000;

    using Visitor = std::function<void(const SettingsElement&)>;

    // Parses bytes (in any encoding libxml2 detects or is told), calling visit for each element in
    // document order.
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
