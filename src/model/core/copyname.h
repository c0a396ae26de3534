#pragma once

#include <QByteArray>

// How a kept copy is named: <stem>.tesview-backup-<identity><random>. The stem is the file's name
// (beside the file) or its whole path (in the data folder) with '%', '/' and '~' written as %25, %2F
// and %7E, so that two names or paths never share a stem; one longer than the folder's names allow
// is cut and ends in '~' and 16 hex digits of a hash of the whole. The stem says where a copy is found
// (as an editor finds its recovery files), the identity which file it was made of, where the file
// system can tell: so that telling needs no look at any other path (which may lead to a file put
// there since, or to a mount that no longer answers).
namespace CopyName {

inline const QByteArray MARK = QByteArrayLiteral(".tesview-backup-");

// The stem of the copies of the file of that name or path.
QByteArray stemOf(const QByteArray& nameOrPath);

// What tells the file open as fd from every other file, now and later, on whatever device it is
// mounted from: 16 hex digits of a hash of its inode number and its birth time (so that a file made
// later in a freed inode is another). Empty where the file system keeps no birth time (FAT through
// FUSE, bindfs, NFS), where no earlier copy can be told from one of a file made since in the same
// inode, or where it cannot be read.
QByteArray identityOf(int fd);

// A name for a copy of the file of that identity (none where it is empty), with a random part of its
// own.
QByteArray randomName(const QByteArray& stem, const QByteArray& identity);

// The name or path a copy named entry was made under, as its stem tells: whole, or where the stem
// was cut, its start and "…". Empty where entry is no copy's name.
QByteArray madeUnder(const QByteArray& entry);

// Whether entry is the name of a copy with that stem, whatever file it was made of.
bool isCopyNamed(const QByteArray& entry, const QByteArray& stem);

// Whether entry is the name of a copy of the file of that identity, with that stem, or with any
// where stem is empty. Never where identity is empty: a file without one is told of no copy.
bool isCopyOf(const QByteArray& entry, const QByteArray& stem, const QByteArray& identity);

} // namespace CopyName
