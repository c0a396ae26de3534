#pragma once

#include <QByteArray>
#include <QString>

// Decides, in one linear pass over the raw bytes, whether a document may be handed to libxml2.
// libxml2 2.9 compares every attribute of an element with all earlier ones and walks every
// namespace in scope for each prefixed name, so a 2 MB element with 200,000 attributes keeps it
// busy for minutes; a document type declaration brings entities and attribute defaults. The pass
// reads markup as the parser reads a well-formed document, so the parser's caller must stop it at
// its first problem: up to there both see the same elements and attributes.
class XmlInputGuard
{
public:
    // Far above anything our files carry: a project element has at most ten attributes and no
    // namespaces at all.
    static constexpr int MAXATTRIBUTES = 256;
    static constexpr int MAXNAMESPACES = 64;

    enum Verdict {
        Accepted,
        // Bytes the pass cannot read as the parser will: NUL bytes (UTF-16, UCS-4), an encoding
        // libxml2 would switch to that is not a superset of ASCII, no markup at the start.
        UnknownEncoding,
        DocumentType,
        TooManyAttributes,
        TooManyNamespaces,
    };

    static Verdict check(const QByteArray& bytes);
    // Why a document was refused, for the user: names the limit that was passed. Empty for
    // Accepted.
    static QString reason(Verdict verdict);
};
