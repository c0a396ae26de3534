#pragma once

#include <QByteArray>
#include <QByteArrayList>

// How the name of a kept copy tells which file it was kept for: <stem>.tesview-backup-<random>, the
// stem being the file's name (beside the file) or its whole path (in the data folder) with '%', '/'
// and '~' written as %25, %2F and %7E, so that two names or paths never share a stem. A stem longer
// than the folder's names allow is cut and ends in '~' and 16 hex digits of a hash of the whole: a
// form no written-out name can take, since a name's own '~' is always written as %7E.
namespace CopyName {

inline const QByteArray MARK = QByteArrayLiteral(".tesview-backup-");

// The stem of the copies of the file of that name or path.
QByteArray stemOf(const QByteArray& nameOrPath);

// The stem of entry where it is a copy's name, empty where it is not.
QByteArray stemOfCopy(const QByteArray& entry);

// Whether stem is a cut one, which tells no name, only whether it is the stem of a given one.
bool isShortened(const QByteArray& stem);

// The name or path a stem that is not cut stands for; empty where it stands for none.
QByteArray nameOf(const QByteArray& stem);

} // namespace CopyName
