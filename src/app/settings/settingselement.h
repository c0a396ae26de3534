#pragma once

#include <QHash>
#include <QString>

// One element directly inside the root of a settings or languages file, as the parser read it.
struct SettingsElement
{
    QString name;
    // By name; of two attributes of one name the first.
    QHash<QString, QString> attributes;
    // The text of the element's first child: of a text child its text, of an element child the
    // text inside it. Comments, processing instructions and entity references are no text.
    QString text;
    bool hasChild = false;

    // Empty when the element has no such attribute.
    QString attribute(const QString& attributeName) const { return attributes.value(attributeName); }
};
