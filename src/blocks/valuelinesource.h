#pragma once

#include <QByteArray>

class QIODevice;

// The lines of a value file that another program may still be writing. The file's end can fall in
// the middle of a line the writer has not finished; that part is held back, joined with what the
// next cycles find behind it, and given out only once the line is whole. A held part behind which a
// later cycle finds nothing more is the file's last line without a newline: it is given out then.
class ValueLineSource
{
public:
    // The next whole line with its newline; empty when there is none in this cycle.
    QByteArray next(QIODevice& device);
    // A new run reads its file from the top.
    void clear() { m_held.clear(); }

private:
    QByteArray m_held;
};
