#include "valuelinesource.h"

#include "valuefileformat.h"

#include <QIODevice>

#include <utility>

std::chrono::milliseconds ValueLineSource::steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

QByteArray ValueLineSource::next(QIODevice& device)
{
    const qint64 from = device.pos();
    const QByteArray read = ValueFileFormat::readLine(device);
    keepRecent(read, device.pos() - from);
    if (read.isEmpty())
        return heldAfterWait();
    QByteArray line = std::exchange(m_held, QByteArray()) + read;
    // An over-long line is cut where the format cuts it, held part or not, so the hold stays bounded.
    if (line.size() >= ValueFileFormat::MAXLINE - 1)
        return line.left(ValueFileFormat::MAXLINE - 1);
    if (!line.endsWith('\n')) {
        // Holding starts or goes on with a read that found more: the file grew now.
        m_grownAt = m_clock();
        m_held = line;
        return QByteArray();
    }
    return line;
}

void ValueLineSource::clear()
{
    m_held.clear();
    m_recent.clear();
}

QByteArray ValueLineSource::heldAfterWait()
{
    if (m_held.isEmpty() || m_clock() - m_grownAt < LASTLINEWAIT)
        return QByteArray();
    return std::exchange(m_held, QByteArray());
}

void ValueLineSource::keepRecent(const QByteArray& read, qint64 taken)
{
    if (taken != read.size()) {
        m_recent.clear();
        return;
    }
    if (read.size() >= RECENT) {
        m_recent = read.right(RECENT);
        return;
    }
    m_recent.append(read);
    m_recent.remove(0, qMax(qsizetype(0), m_recent.size() - RECENT));
}
