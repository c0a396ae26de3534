#pragma once

#include "descriptor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

#include <sys/types.h>

class HeldFolder;
class NewFile;

// A copy of a file's old contents, kept while the file itself is written over: beside it, or, where its
// folder may not be written or the file has several names, in this user's data folder
// (TesView/backups), named as CopyName tells, with the file's identity in the name. A name of that
// form only ever holds the whole old contents: the copy is written and synced unnamed (or under a
// temporary name the save's sweep knows) and named after, and its name is synced before the caller
// changes the file. It is locked while its save runs, so that no other save's sweep takes it.
//
// The copy is this user's alone, from before its first byte on; beside the file, the file's owner,
// where that is another user, may read it too (where the kernel applies the file system's ACLs).
// Which file a copy is of, its name alone tells: finding a file's copies looks at no path but the
// file's own, and a file put later where another was never takes that one's copies.
class KeptCopy
{
public:
    KeptCopy();
    // Removes the copy, unless keep() was called.
    ~KeptCopy();
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    // Makes the copy of the contents of the file that target holds, open for reading as file; 0 or
    // errno's code.
    int make(const HeldFolder& target, int file);
    // Leaves it where it is and tells its path: the file it was made for is no longer whole.
    QString keep();

    // Removes the copies kept earlier for the file open as file, which target holds or held (beside it
    // and in this user's data folder), that no save holds, by the rules for every leftover of a save
    // (removeDeadLeftovers): once the file's new contents are on disk they are of no use, and a pile
    // of them would hide the one that matters.
    static void removeCopiesOf(const HeldFolder& target, int file, uid_t alsoOf);

    // The copies kept for the file fileName names, by this name or another of its names, beside it and
    // in the data folder, for the message that the file cannot be loaded.
    static QStringList copiesOf(const QString& fileName);

private:
    int m_folder = -1;
    QByteArray m_folderPath;
    std::unique_ptr<NewFile> m_file;
};
