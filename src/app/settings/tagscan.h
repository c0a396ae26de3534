#pragma once

#include <QByteArrayView>
#include <QString>

// A pass over the raw bytes of a document, ahead of libxml2, that finds the first start tag with
// more than maxAttributes attributes. libxml2 2.9 compares each attribute of a start tag with all
// earlier ones (and each namespace declaration, and each default from the document type
// declaration), so such a tag costs the square of its attributes however few bytes they take, and
// nothing but the number of attributes needs a bound: a tag of a few long values is cheap. The
// same holds for the values of a list (an enumeration, or the notations of an attribute) in a
// declaration of the internal subset, which libxml2 compares with all earlier ones of the list:
// the pass also finds the first declaration of a list of more than maxAttributes values, counting
// the '|' outside literals, and, where it counts every '=' (below), every '|' between two '<' or
// '>', which no list holds.
//
// The count. libxml2 reads the attributes of a start tag only after a '<' followed by a name,
// stops them at the next '<' (inside a value as well) and at a '>' outside a value, and gives
// every attribute an '=' outside a value; a value ends at its own quote. So the '=' outside quotes
// between such a '<' and the next '<' or '>' are at least as many as the attributes libxml2 takes
// from there, whatever came before.
//
// What is passed over. The pass follows the document as libxml2 reads it in recover mode and
// counts nothing in comments, processing instructions, CDATA sections, the XML declaration and the
// document type declaration (its literals, its internal subset with the comments, processing
// instructions and literals of that), since libxml2 finds no start tag there. It passes over such
// a part only where libxml2 certainly ends it where the pass does: a character XML does not allow
// in it, a "--" in a comment, a name or part longer than libxml2 reads in one piece, a declaration
// libxml2 could give up inside of before a '<', or anything else it would recover from in a way of
// its own makes the pass count every '=' from there to the end, as above; counting too many is the
// safe side. A document type declaration is one only before the root, as for libxml2.
//
// The characters. The pass reads them as libxml2 will decode them: UTF-8, UTF-16 and UCS-4 told
// by the first bytes (libxml2 reads UCS-4 big-endian only, also when the declaration names it),
// and the encodings a declaration names in which every ASCII byte is that character: ISO-8859-*,
// Windows-125*, KOI8-R, KOI8-U, EUC-JP, EUC-KR, and Shift_JIS (also as CP932), Big5 and GBK, whose
// second bytes may be ASCII bytes from 0x40 on. Those are never one of the characters of markup
// but '[' and ']' (and letters), so a non-ASCII byte in a CDATA section of such a document makes
// the pass count from there on. A document that libxml2 would read in any other encoding (EBCDIC,
// or one its declaration switches to) is refused at its first byte.
struct TagScan
{
    // How many of the bytes may be handed to libxml2: all of them, or up to the '<' of the first
    // start tag with too many attributes or of the first declaration of a list of too many values.
    qsizetype end = 0;
    // Empty when end is the end of the bytes; otherwise why they were cut there, with the line.
    QString problem;

    static TagScan scan(QByteArrayView bytes, int maxAttributes);
};
