#pragma once

#include <QByteArray>
#include <QString>

// Appends lines to a file so that it ends with a whole line whatever the disk does: each line goes
// out at once, and a line the file takes only in part (a full disk, a file-size limit) is cut off
// again. A recording that others read while it grows, or after a crash, has no torn last line.
class LineAppender
{
public:
    // Appends from the descriptor's current offset, which must be the file's end; the descriptor
    // stays the caller's.
    void start(int fd, qint64 end);
    // False when the line could not be written whole, with the system's reason; the file is cut
    // back to the line before where the system allows it. Nothing is appended after a failure.
    bool append(const QByteArray& line, QString* reason);

private:
    int m_fd = -1;
    qint64 m_end = 0;
};
