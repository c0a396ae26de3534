#include "valuelinesource.h"

#include "valuefileformat.h"

#include <utility>

QByteArray ValueLineSource::next(QIODevice& device)
{
    const QByteArray read = ValueFileFormat::readLine(device);
    if (read.isEmpty())
        return std::exchange(m_held, QByteArray());
    QByteArray line = std::exchange(m_held, QByteArray()) + read;
    // An over-long line is cut where the format cuts it, held part or not, so the hold stays bounded.
    if (line.size() >= ValueFileFormat::MAXLINE - 1)
        return line.left(ValueFileFormat::MAXLINE - 1);
    if (!line.endsWith('\n')) {
        m_held = line;
        return QByteArray();
    }
    return line;
}
