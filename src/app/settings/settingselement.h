#pragma once

#include <QHash>
#include <QString>

// One element directly inside the root of a settings or languages file, as the parser read it.
struct SettingsElement
{
    // As written, with its prefix.
    QString name;
    // By name as written; of two attributes of one name the first.
    QHash<QString, QString> attributes;
    // The text of the element's first child that holds text: a text node, which any other node
    // ends (a comment, processing instruction, CDATA section or element), a CDATA section
    // (adjacent ones are one), or of an element child all the text inside it. Comments and
    // processing instructions before it are passed over; a reference to an entity other than the
    // five of XML reads as nothing, inside the text.
    QString text;
    bool hasChild = false;

    // Empty when the element has no such attribute.
    QString attribute(const QString& attributeName) const { return attributes.value(attributeName); }
};
