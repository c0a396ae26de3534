#pragma once

#include "descriptor.h"

#include <QByteArray>

#include <functional>

#include <sys/types.h>

// The names a save gives the files it makes beside the one it writes. A temporary file is
// <stem>.tesview-save-<random>, where the stem is the target's name or, for a long one, its first
// STEMBYTES bytes: the mark and the random part add up to 27 bytes, so a name that fits the folder's
// limit (255 bytes) would not fit with them. Two long names that begin alike share a stem; an
// unlocked leftover is dead whichever of them it was for.
namespace SaveNames {

inline const QByteArray TEMPORARYMARK = QByteArrayLiteral(".tesview-save-");
constexpr qsizetype STEMBYTES = 64;

QByteArray stemOf(const QByteArray& base);
// stem, mark and a random part of lowercase letters and digits.
QByteArray randomName(const QByteArray& stem, const QByteArray& mark);
// Whether entry is a name randomName() gives for stem and mark.
bool isRandomNameOf(const QByteArray& entry, const QByteArray& stem, const QByteArray& mark);

} // namespace SaveNames

// A new file in a held folder that bears a name only once it is whole: an unnamed file (O_TMPFILE)
// that is linked to its name, or where the file system makes none (FAT, exFAT, FUSE shares) or
// /proc is missing (so an unnamed file could not be linked), a file under a temporary name
// (SaveNames), locked from its creation on (SaveLock) and renamed to its name. The writer holds the
// lock until the file is closed, so a temporary file that nobody locks was left by a writer that died
// and any later save of the same stem may remove it; one whose creator was beaten to the lock (a
// sweep, or a program that locks the whole file) is given up for another name, never waited for. A name the
// file still has when this is destroyed is removed, where it still leads to this file.
class NewFile
{
public:
    // folder stays the caller's and must stay open while this lives.
    NewFile(int folder, QByteArray stem);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Makes the file, open for writing and locked; mode as for open(2), so the umask and the folder's
    // default ACL apply. False with errno set, also where the file system keeps locks but gives none.
    bool create(mode_t mode);
    int fd() const { return m_fd.get(); }
    bool isNamed() const { return !m_name.isEmpty(); }
    const QByteArray& name() const { return m_name; }

    // Gives the whole file the first free name that candidate offers (called with 1, 2, ...; an empty
    // name ends the search), never in place of another file; a temporary name it had goes. False with
    // errno set (EEXIST where no name was free).
    bool giveName(const std::function<QByteArray(int)>& candidate);
    // Gives an unnamed file a temporary name of its stem, so that it can be renamed over its target.
    bool giveTemporaryName();
    // The name now belongs to the file's target, or is kept on purpose: it is not removed.
    void keepName() { m_keep = true; }
    // Closes it, releasing the lock; false with errno set where the close reports a failed write.
    bool close() { return m_fd.close(); }

private:
    bool createNamed(mode_t mode);

    int m_folder;
    QByteArray m_stem;
    Descriptor m_fd;
    QByteArray m_name;
    bool m_keep = false;
};

// Calls visit with each name in folder, until it returns false; nothing where the folder cannot be
// read (a hand-in folder).
void forEachName(int folder, const std::function<bool(const QByteArray&)>& visit);

// The owner that a file this user makes in folder shows: this user, except on a file system that
// shows every file as one owner's, whoever made it (a FAT stick mounted for one user, a share that
// maps every file to one account). Told by what the file system does with a file made to ask it,
// named of stem where no unnamed file can be made and gone at once; this user where none can be made.
uid_t ownerOfNewFiles(int folder, const QByteArray& stem);

// Removes the files of folder that isLeftover picks by their names (a save's temporary files, the
// copies of one file) and that no writer holds (SaveLock): those of this user, of alsoOf (an owner
// whose files this user's writes make: root's saves give their files the owner of the file they
// replace), and on a file system that shows every file as one owner's, those that show the owner
// this user's own files show there (ownerOfNewFiles, asked with stem): whoever left them, a save
// that no longer holds one was killed. Another user's file is never removed where the file system
// tells users apart.
void removeDeadLeftovers(int folder, const QByteArray& stem, const std::function<bool(const QByteArray&)>& isLeftover,
                         uid_t alsoOf);

// Removes the dead temporary files of stem in folder, by the rules of removeDeadLeftovers.
void removeDeadTemporaries(int folder, const QByteArray& stem, uid_t alsoOf);

// Makes a change of the folder's names durable; 0 or errno's code. A folder this user may write in but
// not read (a hand-in folder) cannot be opened for it: the change is as safe as the system makes it on
// its own there, as on a file system that cannot sync a folder.
int syncFolder(int folder);
