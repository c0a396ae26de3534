#pragma once

#include <QString>

#include <functional>

#include <libxml/tree.h>

// The settings file read as far as it can be read. The elements directly inside its root are
// found without parsing (ElementScanner) and each is parsed on its own (ElementParser): a damaged,
// refused or oversized element costs only itself. The file is opened without waiting, and anything
// but a regular file is passed over. What follows the first NUL byte is not read: a file cut
// short by a power cut often ends in them. A UTF-16 file is read as its UTF-8 equivalent.
class SettingsFile
{
public:
    // Far beyond the few kilobytes the program writes. Of a larger file the first MAXBYTES are read,
    // and of a file with more elements the first MAXELEMENTS: each element costs a parse of its
    // own, so a file of nothing but tiny elements would otherwise cost about a microsecond a byte.
    static constexpr qint64 MAXBYTES = 16 * 1024 * 1024;
    static constexpr int MAXELEMENTS = 4096;

    enum Status {
        Missing,
        // A folder, pipe or device in the file's place.
        NotRegular,
        // There, but nothing could be read from it: it could not be opened, holds no root element,
        // or every element in it was refused.
        Unreadable,
        Read,
    };

    using Visitor = std::function<void(xmlNode* element)>;

    // Reads fileName, handing each element read from it to visit, in the file's order. reason says
    // why for NotRegular and Unreadable.
    static Status read(const QString& fileName, const Visitor& visit, QString* reason = nullptr);
};
