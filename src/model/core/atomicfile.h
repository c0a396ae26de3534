#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to fileName through a temporary file beside it and a rename, so the file is either
// the old one or the complete new one; the folder is synced after the rename. A symbolic link is
// kept: the file it points to is replaced. A file without write permission is refused, as a plain
// write would be. Every short or failed write, flush or rename makes it return false, remove the
// temporary file and, when reason is given, describe the failure there. The temporary name is short
// whatever the target's length, so every name the folder accepts can be written. A temporary file
// that a writer killed half-way left beside the same target is removed by the next write. (QSaveFile
// in Qt 6.4 reports a write cut short by a file-size limit as success.)
//
// The process must ignore SIGXFSZ, or a write past a file-size limit ends it instead of failing.
bool writeFileAtomically(const QString& fileName, const QByteArray& bytes, QString* reason = nullptr);

// Writes all bytes to the descriptor, going on after an interruption or a short write. False when
// the system takes no more, with errno telling why (EIO where it took nothing and said nothing).
bool writeAll(int fd, const QByteArray& bytes);
