#pragma once

#include "rootchildparser.h"

#include <QString>

#include <array>
#include <optional>

// A file the person may edit by hand (the settings file, the languages file), read as far as
// libxml2 reads it in recover mode (RootChildParser). The file is opened without waiting, and
// anything but a regular file is passed over. NUL bytes at its end are not read (SettingsText): a
// file cut short by a power cut often ends in them.
class SettingsFile
{
public:
    // Far beyond the few kilobytes the program writes; of a larger file the first MAXBYTES are read.
    static constexpr qint64 MAXBYTES = 16 * 1024 * 1024;

    enum Status {
        Missing,
        // A folder, pipe or device in the file's place.
        NotRegular,
        // There, but nothing could be read from it: it could not be opened, or no element of its
        // root could be read.
        Unreadable,
        // Some of its elements were read, but not all of it: libxml2 reported an error, or the
        // read ended early.
        Damaged,
        Read,
    };

    // What tells one state of a file from another without reading it: its device and inode, its
    // size, and the times of its last change of contents and of state, to the nanosecond where the
    // file system keeps them.
    using Stamp = std::array<qint64, 7>;

    // Reads fileName, handing each element of its root to visit in the file's order. reason says
    // why for NotRegular, Unreadable and Damaged; stamp, when given, is set to that
    // of the file read, taken before the first byte (unset when none was opened).
    static Status read(const QString& fileName, const RootChildParser::Visitor& visit, QString* reason = nullptr,
                       std::optional<Stamp>* stamp = nullptr);
    // The stamp of the file fileName leads to; unset when there is none.
    static std::optional<Stamp> stampOf(const QString& fileName);
};
