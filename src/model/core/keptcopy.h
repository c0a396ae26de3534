#pragma once

#include "descriptor.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

#include <sys/types.h>

class HeldFolder;
class NewFile;

// A copy of a file's old contents, kept while the file itself is written over: beside it, or, where its
// folder may not be written, where the file has several names, or where the folder does not keep the
// copy closed, in this user's data folder (TesView/backups), named as CopyName tells, with the file's
// identity in the name where it has one. A name of that form only ever holds the whole old contents:
// the copy is written and synced unnamed (or under a temporary name the save's sweep knows) and named
// after, and its name is synced before the caller changes the file. It is locked while its save runs,
// so that no other save's sweep takes it.
//
// The copy is this user's alone, from before its first byte on; beside the file, the file's owner,
// where that is another user, may read it too (where the kernel applies the file system's ACLs).
// A file's copies are found by its name, as an editor finds its recovery files, and by its identity:
// beside it under that name (any of its names where it has several), in the data folder under
// whatever path they were made, so that a stick mounted at another place finds them. A save removes
// beside the file those of its identity, which are on the file's own file system; from the data
// folder only the copy it made itself. Nothing tells a file there from its clone: a class set of
// sticks copied from one image, mounted at one place, has the same paths, inode numbers and birth
// times, so a copy in the data folder from another save may be another stick's only whole program.
// It stays until the person removes it, and is named whenever a file of its path or identity cannot
// be loaded.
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

    // Removes the copies kept earlier beside the file open as file, which target holds or held, that no
    // save holds, by the rules for every leftover of a save (removeDeadLeftovers): once the file's new
    // contents are on disk they are of no use, and a pile of them would hide the one that matters. None
    // where the file has no identity: they may be of another file, made earlier in the same inode.
    static void removeCopiesOf(const HeldFolder& target, int file, uid_t alsoOf);

    // A copy that the message that a file cannot be loaded names.
    struct Found
    {
        QString path;
        // The name or path it was made under, where that is not the file's (see CopyName::madeUnder).
        QString madeOf;
    };

    // The copies kept for the file fileName names, beside it and in the data folder, for the message
    // that the file cannot be loaded: those of its name or path, whatever file they were made of, and
    // those of its identity under another of its names, or in the data folder under another path.
    static QList<Found> copiesOf(const QString& fileName);

private:
    int m_folder = -1;
    QByteArray m_folderPath;
    std::unique_ptr<NewFile> m_file;
};
