#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A settings or languages file decoded into UTF-8, all of it, for libxml2 to read with the
// encoding its declaration names ignored. It is decoded by the C library's iconv, through which
// libxml2 reads, so that its characters are those libxml2 reads; but a byte that is not of the
// encoding costs only itself, where libxml2 2.9 ends the read at it (or, in UTF-8, hands it on as
// it is) and later series read on.
struct SettingsText
{
    // The whole text; empty when the file's encoding is not known.
    QByteArray utf8;
    // Empty when every byte was of the file's encoding; otherwise the first fault, with its line.
    QString problem;

    // The encoding is the one a byte order mark or the shape of a first '<' in UTF-16 or UTF-32
    // shows, else the one the XML declaration at the very start names, else UTF-8. A byte that is
    // not of it (in UTF-16 and UTF-32 a unit), a character cut short at the end, and a NUL read as
    // U+FFFD and are a fault on their line.
    static SettingsText decode(QByteArrayView bytes);
};
