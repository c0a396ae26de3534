#pragma once

#include <QByteArray>
#include <QString>

// Appends lines to a file so that it ends with a whole line whatever the disk does: each line goes
// out at once, and a line the file takes only in part (a full disk, a file-size limit) is cut off
// again. A recording that others read while it grows, or after a crash, has no torn last line.
class LineAppender
{
public:
    enum class Result {
        Written,
        // Written, but the file goes on behind it: a file system that answered the caller's cut
        // (fusefat) kept the bytes it was told to drop, and they show again behind the first
        // write. Looked for after the first line only.
        WrittenBeforeOldBytes,
        // Not written whole; nothing is appended after it.
        Failed,
    };

    // Appends from the descriptor's current offset, which must be the file's end; the descriptor
    // stays the caller's.
    void start(int fd, qint64 end);
    // Failed comes with the system's reason; the file is cut back to the line before where the
    // system allows it.
    Result append(const QByteArray& line, QString* reason);

private:
    int m_fd = -1;
    qint64 m_end = 0;
    bool m_firstLine = false;
};
