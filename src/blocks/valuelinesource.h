#pragma once

#include <QByteArray>

#include <chrono>
#include <functional>

class QIODevice;

// The lines of a value file that another program may still be writing. The file's end can fall in
// the middle of a line the writer has not finished, and a writer that buffers its output may
// finish it seconds later: that part is held back, joined with what later cycles find behind it,
// and given out once its newline comes. Only a part behind which the file has not grown for
// LASTLINEWAIT is the file's last line without a newline, and is given out then. The wait is
// measured on a clock, not in cycles, so a run and single steps read a file alike.
class ValueLineSource
{
public:
    using Clock = std::function<std::chrono::milliseconds()>;
    static constexpr std::chrono::milliseconds LASTLINEWAIT{1000};
    // The number of bytes taken last that recent() keeps.
    static constexpr qsizetype RECENT = 64;

    // A monotonic clock; the default.
    static std::chrono::milliseconds steadyNow();

    explicit ValueLineSource(Clock clock = steadyNow) : m_clock(std::move(clock)) {}

    // The next whole line with its newline; empty when there is none in this cycle.
    QByteArray next(QIODevice& device);
    // A new run, or a file started again, is read from the top: nothing taken before counts.
    void clear();
    // The last bytes taken from the device, which end at its position, so that a caller can see
    // whether the file still holds them; empty when they are not known (after a skipped rest of an
    // over-long line).
    const QByteArray& recent() const { return m_recent; }

private:
    QByteArray heldAfterWait();
    void keepRecent(const QByteArray& read, qint64 taken);

    Clock m_clock;
    QByteArray m_held;
    // When the held part last grew.
    std::chrono::milliseconds m_grownAt{0};
    QByteArray m_recent;
};
