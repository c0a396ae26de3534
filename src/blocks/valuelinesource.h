#pragma once

#include "filerestart.h"

#include <QByteArray>

#include <chrono>
#include <functional>

class FileCalls;

// The lines of a value file that another program may still be writing, read through a read-ahead.
//
// Every line comes whole from one read: the read-ahead is refilled from the start of the line not
// yet finished, so a line is never joined from bytes read before and after the file changed. Lines
// the read-ahead holds are given without a look at the file; before each refill, and in each cycle
// at the end of the data, the file is checked (`FileRestart`), and one started again is read from
// its top. A refill begins a few bytes before the point it continues from, and those bytes must
// still be there: otherwise the file changed behind its start, and it too is read from the top.
// Everything is read through the one descriptor given, for as long as it leads to the file and
// reaches it.
//
// The file's end can fall in the middle of a line the writer has not finished, and a writer that
// buffers its output may finish it seconds later: that part is held, and given out once its newline
// comes. A part is the file's last line without a newline once the reader's own looks have found
// the file's size and modification time unchanged for LASTLINEWAIT since it reached the part,
// measured on a steady clock so that a run and single steps read a file alike. Only a file still as
// the reader first saw it gives its part at once, when its modification time lies LASTLINEWAIT
// before now, and COARSESTAMP more for a time in whole seconds: many file systems keep no finer
// time, and a stamp cut to the second makes a file written a moment ago look a second old or two.
//
// A line longer than the format allows is cut there, and its rest is skipped in block reads of a
// bounded amount per cycle, however long it goes on.
//
// A file whose name now shows another one was renamed or removed by a writer that rotates its
// recordings, and will not grow: the open file is read to its end first, as log shippers
// do, one whole line per call, and a last part without a newline is given as a line; then the
// caller opens the name. Reads that show the open file shorter than what was read from it, or
// other bytes behind its read point, show a file cut in place: the caller opens the name at once.
// On a file system that answers the open file's status by its name (bindfs) the kernel cuts its
// reads at the new file's size until its cached status runs out; there the end counts once a read
// has gone past that size, or after STATUSCACHE.
class ValueLineSource
{
public:
    struct Clocks
    {
        // Times the hold of a part of a line.
        std::function<std::chrono::milliseconds()> steady = steadyNow;
        // The clock a file's modification time is read against.
        std::function<std::chrono::system_clock::time_point()> calendar = [] {
            return std::chrono::system_clock::now();
        };
    };
    static constexpr std::chrono::milliseconds LASTLINEWAIT{1000};
    // How far a modification time in whole seconds may lie before the write it stamps: ext4 with
    // small inodes cuts to the second, FAT to an even one.
    static constexpr std::chrono::milliseconds COARSESTAMP{2000};
    // What one refill reads beyond the point it continues from.
    static constexpr qint64 READAHEAD = 4096;
    // What a refill reads again before that point, to see that the file still holds it.
    static constexpr qint64 OVERLAP = 64;
    // The blocks, and the most in one cycle, in which the rest of an over-long line is skipped.
    static constexpr qint64 SKIPBLOCK = 64 * 1024;
    static constexpr qint64 SKIPPERCYCLE = 1024 * 1024;
    // How long FUSE may cut the reads of a file renamed away at the size of the file now under its
    // name: the kernel keeps a file's status a second unless the mount says otherwise (attr_timeout),
    // to the next tick of its clock.
    static constexpr std::chrono::milliseconds STATUSCACHE{1500};

    // What the caller does after a call.
    enum class Outcome {
        // Nothing: the line, if any, is the next one.
        Line,
        // The name shows another file, and the open one has been read to its end or was found cut:
        // the caller opens the name, and the next call reads that file from its top.
        Replaced,
        // A read of the open file, or a look at it, failed (readError()), as on a stick pulled
        // while it was read.
        ReadFailed,
        // A read stopped short of the size the look at the file showed, or gave zeros, which no
        // value file holds: fusefat 0.1 does either past what a descriptor reaches (as far as the
        // file reached at its open). Nothing was taken; the caller opens the name again, and the
        // file opened anew is read as it reads.
        Unreached,
    };

    static std::chrono::milliseconds steadyNow();

    ValueLineSource();
    // calls may be null for the system's own.
    ValueLineSource(Clocks clocks, const FileCalls* calls);

    // The next whole line, with its newline, of the file open as fd under the absolute name path;
    // empty when there is none in this cycle. fd was opened in this cycle where openedNow says so:
    // what it reads is what the file holds.
    QByteArray next(int fd, const QByteArray& path, Outcome* outcome, bool openedNow = false);
    // A new run, or a file opened anew in the place of another, is read from the top: nothing
    // taken before counts.
    void clear();
    // Whether status, of a file opened anew by its name, is the file the last look found: it is read
    // on through the new descriptor where the last one stopped, with the same checks as every read.
    // Sound only while the descriptor looked through is still open: a closed file's inode may have
    // gone to the new one.
    bool isReading(const struct stat& status) const { return m_restart.isLastLooked(status); }
    // Why the call behind ReadFailed failed (an errno value).
    int readError() const { return m_readError; }

private:
    enum class Step { Done, More, Changed, Failed, Unreached };

    // What the reads of one call may take from the descriptor: all it reads where it was opened in
    // this cycle; through one opened before, only reads that reach the size the look showed (none
    // where shownSize is -1) and hold no zeros.
    struct Reach
    {
        bool openedNow = false;
        qint64 shownSize = -1;
    };

    // Reading a renamed or removed file to its end.
    struct Rotation
    {
        bool found = false;
        // Its status was answered by its name, and showed shownSize at the time since.
        bool behindName = false;
        qint64 shownSize = 0;
        std::chrono::milliseconds since{0};
    };

    // What a look at the file shows of its growth.
    struct Look
    {
        qint64 size = -1;
        std::chrono::nanoseconds modified{0};
        static Look of(const struct stat& status);
        bool operator==(const Look&) const = default;
    };

    qint64 readEnd() const { return m_from + m_buffer.size(); }
    void readFromTop();
    static QByteArray failed(Step step, Outcome* outcome);
    QByteArray readOut(int fd, bool openedNow, Outcome* outcome);
    QByteArray takeLine();
    QByteArray takePart();
    QByteArray cutOverlong();
    QByteArray unended(const struct stat& status);
    bool stillLongBeforeFirstLook(const Look& look) const;
    Step refill(int fd, qint64 size, const Reach& reach);
    Step skip(int fd, qint64 size, const Reach& reach);
    // Reads size bytes at offset (fewer at the end of the file): Done, Failed with the reason in
    // m_readError, or Unreached where the descriptor does not reach what reach asks for.
    Step readAt(int fd, qint64 offset, qint64 size, const Reach& reach, QByteArray* bytes);

    Clocks m_clocks;
    const FileCalls* m_calls;
    FileRestart m_restart;
    // What was read last, from the file offset m_from on; m_pos is the first byte not yet given.
    QByteArray m_buffer;
    qint64 m_from = 0;
    qsizetype m_pos = 0;
    // The rest of an over-long line is being skipped.
    bool m_skipping = false;
    // The unfinished part and the file as last seen, and when the part was reached or either last
    // changed.
    qsizetype m_held = 0;
    Look m_heldLook;
    std::chrono::milliseconds m_stillSince{0};
    // The file at the first look since it was opened or read again from its top; size -1 before.
    Look m_firstLook;
    Rotation m_rotation;
    int m_readError = 0;
};
