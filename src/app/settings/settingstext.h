#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A settings or languages file decoded into UTF-8, all of it, for libxml2 to read with the
// encoding its declaration names ignored: Qt knows more encodings than libxml2 is built with, and
// the decoder, not libxml2, tells which bytes are not of the file's encoding.
struct SettingsText
{
    // The whole text; empty when the file's encoding is not known.
    QByteArray utf8;
    // Empty when every byte was of the file's encoding; otherwise the first fault, with its line.
    QString problem;

    // The encoding is the one a byte order mark or the shape of a first '<' in UTF-16 or UTF-32
    // shows, else the one the XML declaration at the very start names, else UTF-8. A byte that is
    // not of it, and a NUL, reads as U+FFFD and is a fault on its line.
    static SettingsText decode(QByteArrayView bytes);
};
