/*
 * Keeps m_end at the length of the file up to its last whole line, moves it on after a full write
 * and cuts back to it when a write fails. After a failure the descriptor is forgotten, so further
 * appends fail at once until start() is called again.
 */
#include "lineappender.h"

#include "core/atomicfile.h"

#include <cerrno>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

void LineAppender::start(int fd, qint64 end)
{
    m_fd = fd;
    m_end = end;
    m_firstLine = true;
}

LineAppender::Result LineAppender::append(const QByteArray& line, QString* reason)
{
    if (m_fd < 0)
        return Result::Failed;
    if (writeAll(m_fd, line)) {
        m_end += line.size();
        const bool first = std::exchange(m_firstLine, false);
        struct stat status = {};
        if (first && ::fstat(m_fd, &status) == 0 && status.st_size > m_end)
            return Result::WrittenBeforeOldBytes;
        return Result::Written;
    }
    // Saved first, as ftruncate() may overwrite errno.
    const int code = errno;
    // The part that went out would be a line that was never recorded.
    const int cut = ::ftruncate(m_fd, m_end);
    Q_UNUSED(cut)
    m_fd = -1;
    if (reason)
        *reason = qt_error_string(code);
    return Result::Failed;
}
