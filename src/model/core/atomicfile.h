#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to fileName through a temporary file beside it and a rename, so the file is either
// the old one or the complete new one; the folder is synced after the rename, where this user may
// open it (a hand-in folder may be written but not read). The path is walked once (HeldFolder) and
// every step after works on the folder and the file it reached: another user who swaps a folder on
// the way, or the file itself, for a link meanwhile does not turn the write elsewhere. A symbolic
// link is followed only where HeldFolder trusts it: one that another user put in a shared folder is
// refused with the reason. A name that is there but is no regular file (a FIFO, a device, a socket,
// a folder), through its links or not, is refused without being opened, as is a file without write
// permission, as a plain write would be, and any file on a read-only file system. Every short or
// failed write, flush or rename makes it return false, remove the temporary file and, when reason
// is given, describe the failure there. Where the rename may have been made all the same (its answer
// lost, the name not to be looked at after it, the folder not synced), the reason says that it
// cannot be told whether the file holds the new contents or still the old ones.
//
// The temporary file (NewFile) has no name until it is whole where the file system makes unnamed
// files; elsewhere (FAT, exFAT, FUSE shares, or without /proc) it is named from its creation and
// locked right after (SaveLock), and a save's sweep that finds it between the two may take it away,
// in which case the writer makes another. Its name is short, so every name the folder accepts can be
// written. A temporary file that a writer of this user killed half-way left beside the same target
// is removed by the next write; another user's is left alone (root's saves also remove those of the
// target's owner, whose files they make). On a file system that shows every file as one owner's
// (a stick mounted for one user), where users cannot be told apart, every leftover that no save
// holds goes. (QSaveFile in Qt 6.4 reports a write cut short by a file-size limit as success.)
//
// A replaced file keeps its owner, group, mode, ACL and other extended attributes, and the
// temporary file never lets anyone do more than the old file did: it is created open to this user
// alone and takes the old attributes, the ACL before the mode, before it holds a byte, copied by the
// rules of cp --preserve (/etc/xattr.conf; security.* ones, which no user sets, are not copied). A
// new file gets what the umask, the folder's set-group bit and its default ACL give it. What the
// file system keeps of its own accord needs no copy: a FAT stick refuses to change an owner or to
// hold an attribute, and gives every file the same owner and mode, so a rename there loses nothing.
//
// A rename cannot keep them where the new file would have another owner or group than the old
// one (a file of another user, a group this user may not give a file), where an attribute the old
// file has cannot be set, where the old file cannot be read (its attributes cannot be known), or
// where the folder may not be written although the file may: a pupil saving a teacher's program in
// a shared class folder. Nor would it keep a file that has more than one name one file, or a file
// mounted on its own name (the rename is refused). There the file itself is overwritten, the very
// file that was checked, as its own permissions allow, and all it carries stays as it is. Writers in
// place of one file take turns by a lock on it that readers do not meet (SaveLock), tried for about
// a second before the save says that another save of the file is under way (or, where a program
// holds a lock on the whole file, that it does; where the lock fails otherwise, why), and the file
// ends where the new contents end. That write is not atomic, so the old contents are first kept
// (KeptCopy), whole and on disk before the first byte changes; the copy is removed once the new
// contents are on disk, with the dead copies kept earlier beside the same file (by the rules for the
// temporary files), while the save still holds its turn, and kept, its place named in the reason and
// in keptCopy, where the write fails. A save by a rename removes the dead copies beside the file it
// replaced. Copies in the data folder from other saves stay (KeptCopy).
// The space the new contents take is claimed first, so a full disk, a quota or a file-size limit
// refuses the write while the old contents are still whole (where the file system can claim space
// ahead). A file this user may write but not read is written in place without a copy.
//
// The process must ignore SIGXFSZ, or a write past a file-size limit ends it instead of failing.
// unknown, when given, tells a failure after which the save cannot tell whether the file holds the
// new contents or still the old ones (its rename's answer lost, the name out of reach after it).
// keptCopy, when given, is the path of the copy of the old contents that a failed write left, empty
// where it left none.
bool writeFileAtomically(const QString& fileName, const QByteArray& bytes, QString* reason = nullptr,
                         bool* unknown = nullptr, QString* keptCopy = nullptr);

// The reason given where the file a write checked was replaced by another before the write.
QString replacedWhileSavingText();

// Writes all bytes to the descriptor, going on after an interruption or a short write. False when
// the system takes no more, with errno telling why (EIO where it took nothing and said nothing).
bool writeAll(int fd, const QByteArray& bytes);

// Copies all bytes of the file open as source, from its start, to target with writeAll. False with
// errno set where a read or a write fails.
bool copyAll(int source, int target);
