#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// What the XML parser is given of a settings or languages file. Three rules keep its read linear on
// every libxml2, whatever the file's shape, and each holds by itself, without a guess at how some
// series recovers from damage:
// - The text is decoded here, from the encoding its first bytes or its declaration name (any that Qt
//   knows), and handed over as UTF-8: what the two rules below count is what the parser reads. A
//   byte that is not of its encoding reads as U+FFFD and is damage on its line.
// - The parser is given nothing before the root element's start tag. The settings need nothing of
//   the prolog (the declaration's encoding is read here), so no document type declaration, whatever
//   it declares and however long, and no damaged declaration reaches it; its lines are counted from
//   firstLine.
// - The text ends before the '<' of a tag of more than maxAttributes '=' outside its quoted values.
//   libxml2 before 2.12 compares each attribute of a start tag with all earlier ones; an attribute
//   needs an '=' outside its value, and a tag's attributes end at the next '<' (inside a value too),
//   so no tag of the text has more attributes than that.
struct SettingsText
{
    // From the root element's start tag on; empty when there is none.
    QByteArray utf8;
    // The file's line on which utf8 begins.
    int firstLine = 1;
    // Empty when the text is all of the bytes, without a fault; otherwise the first fault found.
    QString problem;

    static SettingsText prepare(QByteArrayView bytes, int maxAttributes);
};
