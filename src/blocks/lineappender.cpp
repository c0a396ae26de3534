#include "lineappender.h"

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
    const char* data = line.constData();
    qsizetype left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int code = n < 0 ? errno : EIO;
            // The part that went out would be a line that was never recorded.
            const int cut = ::ftruncate(m_fd, m_end);
            Q_UNUSED(cut)
            m_fd = -1;
            if (reason)
                *reason = qt_error_string(code);
            return false;
        }
        data += n;
        left -= n;
    }
    m_end += line.size();
    return true;
}
