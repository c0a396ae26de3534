#include "lineappender.h"

#include "core/atomicfile.h"

#include <cerrno>

#include <unistd.h>

void LineAppender::start(int fd, qint64 end)
{
    m_fd = fd;
    m_end = end;
}

bool LineAppender::append(const QByteArray& line, QString* reason)
{
    if (m_fd < 0)
        return false;
    if (writeAll(m_fd, line)) {
        m_end += line.size();
        return true;
    }
    const int code = errno;
    // The part that went out would be a line that was never recorded.
    const int cut = ::ftruncate(m_fd, m_end);
    Q_UNUSED(cut)
    m_fd = -1;
    if (reason)
        *reason = qt_error_string(code);
    return false;
}
