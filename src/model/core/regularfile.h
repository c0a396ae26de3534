#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

class QFile;

// Opens the files a project names (the project itself, pictures, value files) so that nothing
// can keep the caller waiting: the open itself never blocks, and a FIFO, device, socket or
// directory is refused at once, as a file that cannot be opened, and is looked at before it would
// be opened; for reading, the file looked at is the one opened. A FIFO would block the open until
// a peer comes, and an open of it answers a writer that waits; a device such as /dev/zero never
// ends.
namespace RegularFile {

// Opens file (named by its fileName()) in mode; false with reason set when it is no regular file
// or cannot be opened. For writing, the links on the way are followed only where HeldFolder
// trusts them. WriteOnly without Append or ReadOnly empties the file, as QFile does, but
// only once it is known to be a regular file.
bool open(QFile& file, QIODevice::OpenMode mode, QString* reason = nullptr);

// The picture in a regular file, its format told by its contents; null when there is none.
QImage readImage(const QString& fileName);

// Whether fileName may be written, tried as Save As tries a name before it takes it: the file is
// opened for writing (never emptied), or where there is none, made and removed again. Both act on
// the folder the walk holds (HeldFolder), so a folder on the way swapped for a link meanwhile cannot
// turn the removal to another file, and only the file this made is removed. False with reason set.
bool mayWrite(const QString& fileName, QString* reason);

// The reason given for a name that is there but no regular file.
QString notRegularText();

} // namespace RegularFile
