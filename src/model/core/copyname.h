#pragma once

#include <QByteArray>

// How a kept copy is named: <stem>.tesview-backup-<identity><random>. The stem is the file's name
// (beside the file) or its whole path (in the data folder) with '%', '/' and '~' written as %25, %2F
// and %7E, so that two names or paths never share a stem; one longer than the folder's names allow
// is cut and ends in '~' and 16 hex digits of a hash of the whole. Which file a copy was made of, its
// name alone tells, so that telling needs no look at any other path (which may lead to a file put
// there since, or to a mount that no longer answers): the stem, and the identity of the file.
namespace CopyName {

inline const QByteArray MARK = QByteArrayLiteral(".tesview-backup-");

// The stem of the copies of the file of that name or path.
QByteArray stemOf(const QByteArray& nameOrPath);

// What tells the file open as fd from every other file, now and later: 16 hex digits of a hash of its
// device, its inode number and, where the file system keeps one, its birth time (so that a file made
// later in a freed inode is another). Empty, with errno set, where it cannot be read.
QByteArray identityOf(int fd);

// A name for a copy of the file of that identity, with a random part of its own.
QByteArray randomName(const QByteArray& stem, const QByteArray& identity);

// Whether entry is the name of a copy of the file of that identity, with that stem, or with any
// where stem is empty.
bool isCopyOf(const QByteArray& entry, const QByteArray& stem, const QByteArray& identity);

} // namespace CopyName
