#pragma once

#include "descriptor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

#include <sys/stat.h>

class HeldFolder;
class NewFile;

// A copy of a file's old contents, kept while the file itself is written over: beside it, or, where its
// folder may not be written, in this user's data folder (TesView/backups), named by the file's name or
// whole path as CopyName tells. A name of that form only ever holds the whole old contents: the copy
// is written and synced unnamed (or under a temporary name the save's sweep knows) and named after,
// and its name is synced before the caller changes the file. It is locked while its save runs, so
// that no other save of the same file takes it for an earlier one.
//
// The copy is this user's alone, from before its first byte on; beside the file, the file's owner,
// where that is another user, may read it too (where the file system keeps ACLs). A copy is taken
// for a file's only where the name or path its name stands for is that very file, so that one file's
// save never removes or names another file's copy, and a file with several names finds the copies
// kept under each of them.
class KeptCopy
{
public:
    KeptCopy();
    ~KeptCopy();
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    // Makes the copy of the contents of the file that target holds, open for reading as file; 0 or
    // errno's code.
    int make(const HeldFolder& target, int file);
    // Leaves it where it is and tells its path: the file it was made for is no longer whole.
    QString keep();

    // Removes the copy made.
    void discard();

    // Removes the copies this user kept earlier for the file target holds (beside it and in the data
    // folder) that no save uses now: once the file's new contents are on disk they are of no use, and
    // a pile of them would hide the one that matters.
    static void removeCopiesOf(const HeldFolder& target);

    // The copies kept for the file fileName names, by this name or another of its names, beside it and
    // in the data folder, for the message that the file cannot be loaded.
    static QStringList copiesOf(const QString& fileName);

private:
    int m_folder = -1;
    QByteArray m_folderPath;
    std::unique_ptr<NewFile> m_file;
};
