#pragma once

#include <QByteArrayView>
#include <QString>

// A pass over the raw bytes of a document, ahead of libxml2, that finds the first start tag with
// more than maxAttributes attributes. libxml2 2.9 compares each attribute of a start tag with all
// earlier ones (and each namespace declaration, and each default from the document type
// declaration), so such a tag costs the square of its attributes however few bytes they take, and
// nothing but the number of attributes needs a bound: a tag of a few long values is cheap.
//
// The pass cannot be misled by what libxml2 recovers from. libxml2 reads the attributes of a start
// tag only after a '<' followed by a name, stops them at the next '<' (inside a value as well) and
// at a '>' outside a value, and gives every attribute an '=' outside a value; a value ends at its
// own quote. So the '=' outside quotes between such a '<' and the next '<' or '>' are at least as
// many as the attributes libxml2 takes from there, whatever came before: in a comment, CDATA or
// damage the count is only too high.
//
// It reads the characters as libxml2 will decode them: UTF-8 and other encodings of which every
// ASCII byte is the ASCII character, UTF-16 and UCS-4 told by the first bytes. A document that
// libxml2 would read in any other encoding (EBCDIC, or one its declaration switches to) is refused
// at its first byte.
struct TagScan
{
    // How many of the bytes may be handed to libxml2: all of them, or up to the '<' of the first
    // start tag with too many attributes.
    qsizetype end = 0;
    // Empty when end is the end of the bytes; otherwise why they were cut there, with the line.
    QString problem;

    static TagScan scan(QByteArrayView bytes, int maxAttributes);
};
