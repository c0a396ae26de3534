#pragma once

#include <QByteArrayView>
#include <QList>

// One start tag of a settings file, read from its '<' in a single pass. Markup is read as
// XmlInputGuard reads it, with one difference that limits the damage of a missing quote: a quoted
// value also ends at a '<', which no value may hold, and so does the tag. A damaged tag then costs
// its own element, not every element up to the next quote.
struct StartTag
{
    // Reads the tag that starts at bytes[from] ('<'). With cutEvery > 0 it also records where the
    // attributes can be cut into pieces of at most cutEvery each.
    static StartTag read(QByteArrayView bytes, qsizetype from, int cutEvery = 0);

    qsizetype nameEnd = 0;
    // Where the attributes end: at the "/>" or '>' of a closed tag.
    qsizetype attributesEnd = 0;
    // Just past the tag: past its '>', or at the '<' or end of the bytes that cut it short.
    qsizetype end = 0;
    bool closed = false;
    bool empty = false;
    int attributes = 0;
    // Positions just past the value of every cutEvery-th attribute that another one follows.
    QList<qsizetype> cuts;
};
