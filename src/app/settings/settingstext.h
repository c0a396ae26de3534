#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// What the XML parser is given of a settings or languages file. Three rules keep its read linear on
// every libxml2, whatever the file's shape, and each holds by itself, without a guess at how some
// series recovers from damage:
// - The text is decoded here, from the encoding its first bytes or its declaration name (any that Qt
//   knows), and handed over as UTF-8 with the parser told to ignore the declaration: what the two
//   rules below count is what the parser reads.
// - The document type declaration, up to its '>' as XML delimits it, is blanked (its line breaks
//   stay, so lines are counted as in the file). The program writes none, and what one declares
//   (entities, attribute defaults, lists that libxml2 2.9 compares pairwise) counts for nothing.
// - The text ends before the '<' that starts a stretch, up to the next '<', of more than
//   maxAttributes '='. libxml2 before 2.12 compares each attribute of a start tag with all earlier
//   ones; it ends a tag's attributes at the next '<' (inside a value too) and takes none without an
//   '=', so no tag of the text has more attributes than that.
struct SettingsText
{
    QByteArray utf8;
    // Empty when the text is all of the bytes, without a fault; otherwise the first fault found.
    QString problem;

    static SettingsText prepare(QByteArrayView bytes, int maxAttributes);
};
