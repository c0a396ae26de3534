#pragma once

#include <QString>

// The libxml2 the program runs with. libxml2 keeps the name of its shared library from 2.9 to
// 2.13, so the program may be run with a later series than it was built with; the reader relies
// on how 2.9 hands over the references it does not substitute, and reads nothing with another.
// That is a fault of the program's surroundings, not of the person's files: they are then left as
// they are, neither read nor kept beside nor written over.
class LinkedLibxml2
{
public:
    // The series (major * 100 + minor) the reader is made for.
    static constexpr int READERSERIES = 209;

    // libxml2's version as major * 10000 + minor * 100 + patch.
    using VersionQuery = int (*)();

    // Empty when the libxml2 the version query names is of READERSERIES; otherwise what is
    // installed and what the reader is made for.
    static QString mismatch();
    // Whether the settings and languages files may be read and written. The first time they may
    // not, says so on standard error: one line a run, whoever asks.
    static bool usable();
    // Puts query in place of libxml2's own (xmlParserVersion), null for that one again, and
    // returns the query it replaces; the line on standard error is then said again when due.
    static VersionQuery setVersionQuery(VersionQuery query);
};
