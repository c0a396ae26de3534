#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to fileName through a temporary file beside it and a rename, so the file is either
// the old one or the complete new one; the folder is synced after the rename, where this user may
// open it (a hand-in folder may be written but not read). A symbolic link is followed, and the file
// it points to replaced, only where LinkResolver trusts each link on the way: one that another user
// put in a shared folder is refused with the reason. A name that is there but is no regular file
// (a FIFO, a device, a socket, a folder), through its links or not, is refused without being
// opened, as is a file without write permission, as a plain write would be. Every short or failed
// write, flush or rename makes it return false, remove the temporary file and, when reason is
// given, describe the failure there. The temporary name is short whatever the target's length, so
// every name the folder accepts can be written. A temporary file that a writer of this user killed
// half-way left beside the same target is removed by the next write; another user's is left alone.
// (QSaveFile in Qt 6.4 reports a write cut short by a file-size limit as success.)
//
// A replaced file keeps its owner, group, mode, ACL and other extended attributes, and the
// temporary file never lets anyone do more than the old file did: it is created open to this user
// alone and takes the old attributes, the ACL before the mode, before it holds a byte. A new file
// gets what the umask, the folder's set-group bit and its default ACL give it.
//
// A rename cannot keep them where the file belongs to another user, where its group is one this
// user may not give a file, where an extended attribute cannot be read or set by this user (a
// trusted.* or security.* one), or where the folder may not be written although the file may: a
// pupil saving a teacher's program in a shared class folder. Nor would it keep a file that has
// more than one name one file. There the file itself is overwritten, as its own permissions allow,
// and all it carries stays as it is; the file opened must be the one checked, or the write is
// refused. That write is not atomic: a reader sees the file while it changes, and a crash or an
// I/O error half-way leaves it part new, part old. The space the new contents take is claimed
// first, so a full disk, a quota or a file-size limit refuses the write while the old contents are
// still whole (where the file system can claim space ahead), and a longer old file is cut before
// the new bytes go in, so that it never holds the new contents followed by the old file's tail.
// Attributes that this user cannot even list (trusted.* for all but root) are not seen, and a
// rename drops them.
//
// The process must ignore SIGXFSZ, or a write past a file-size limit ends it instead of failing.
bool writeFileAtomically(const QString& fileName, const QByteArray& bytes, QString* reason = nullptr);

// Writes all bytes to the descriptor, going on after an interruption or a short write. False when
// the system takes no more, with errno telling why (EIO where it took nothing and said nothing).
bool writeAll(int fd, const QByteArray& bytes);
