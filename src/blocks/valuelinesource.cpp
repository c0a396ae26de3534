#include "valuelinesource.h"

#include "filecalls.h"
#include "valuefileformat.h"

#include <cerrno>
#include <limits>

ValueLineSource::Look ValueLineSource::Look::of(const struct stat& status)
{
    using namespace std::chrono;
    return {status.st_size, seconds(status.st_mtim.tv_sec) + nanoseconds(status.st_mtim.tv_nsec)};
}

std::chrono::milliseconds ValueLineSource::steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

ValueLineSource::ValueLineSource() : ValueLineSource(Clocks(), nullptr) {}

ValueLineSource::ValueLineSource(Clocks clocks, const FileCalls* calls)
    : m_clocks(std::move(clocks)), m_calls(calls ? calls : &FileCalls::system()), m_restart(*m_calls)
{}

QByteArray ValueLineSource::next(int fd, const QByteArray& path, Outcome* outcome, bool openedNow)
{
    *outcome = Outcome::Line;
    if (m_rotation.found)
        return readOut(fd, openedNow, outcome);
    if (!m_skipping) {
        QByteArray line = takeLine();
        if (!line.isEmpty())
            return line;
    }
    struct stat status;
    switch (const FileRestart::Kind change = m_restart.find(fd, path, readEnd(), &status)) {
    case FileRestart::Kind::None:
        break;
    case FileRestart::Kind::Rewritten:
        readFromTop();
        break;
    case FileRestart::Kind::Unreadable:
        m_readError = m_restart.error();
        return failed(Step::Failed, outcome);
    case FileRestart::Kind::Replaced:
    case FileRestart::Kind::ReplacedBehindName:
        m_rotation = {true, change == FileRestart::Kind::ReplacedBehindName, status.st_size, m_clocks.steady()};
        return readOut(fd, openedNow, outcome);
    }
    const qint64 size = status.st_size;
    const Reach reach{openedNow, size};
    if (m_skipping) {
        const Step step = skip(fd, size, reach);
        if (step == Step::More)
            return QByteArray();
        if (step == Step::Changed)
            readFromTop();
        else if (step != Step::Done)
            return failed(step, outcome);
    }
    if (size > readEnd()) {
        Step step = refill(fd, size, reach);
        if (step == Step::Changed) {
            readFromTop();
            step = refill(fd, size, reach);
        }
        if (step == Step::Failed || step == Step::Unreached)
            return failed(step, outcome);
    }
    if (m_firstLook.size < 0)
        m_firstLook = Look::of(status);
    QByteArray line = takeLine();
    return line.isEmpty() ? unended(status) : line;
}

void ValueLineSource::clear()
{
    readFromTop();
    m_restart.opened();
}

void ValueLineSource::readFromTop()
{
    m_buffer.clear();
    m_from = 0;
    m_pos = 0;
    m_skipping = false;
    m_held = 0;
    m_firstLook = Look();
    m_rotation = Rotation();
    m_restart.forget();
}

QByteArray ValueLineSource::failed(Step step, Outcome* outcome)
{
    *outcome = step == Step::Unreached ? Outcome::Unreached : Outcome::ReadFailed;
    return QByteArray();
}

QByteArray ValueLineSource::readOut(int fd, bool openedNow, Outcome* outcome)
{
    // Bounds no read: reads stop at the file's end.
    constexpr qint64 toItsEnd = std::numeric_limits<qint64>::max() / 2;
    const Reach reach{openedNow, -1};
    if (!m_skipping) {
        QByteArray line = takeLine();
        if (!line.isEmpty())
            return line;
    }
    Step step = m_skipping ? skip(fd, toItsEnd, reach) : Step::Done;
    if (step == Step::More)
        return QByteArray();
    if (step == Step::Done) {
        step = refill(fd, toItsEnd, reach);
        QByteArray line = step == Step::Done ? takeLine() : QByteArray();
        if (!line.isEmpty())
            return line;
    }
    if (step == Step::Failed || step == Step::Unreached)
        return failed(step, outcome);
    // The end of what the file gives, or reads that show it shorter or changed. Reads cut at the
    // size its status showed may give more once the kernel asks for the status again.
    const bool readPastShown = step == Step::Done && readEnd() > m_rotation.shownSize;
    if (m_rotation.behindName && !readPastShown && m_clocks.steady() - m_rotation.since < STATUSCACHE)
        return QByteArray();
    if (step == Step::Done && m_pos < m_buffer.size())
        return m_buffer.size() - m_pos >= ValueFileFormat::MAXLINE - 1 ? cutOverlong() : takePart();
    clear();
    *outcome = Outcome::Replaced;
    return QByteArray();
}

QByteArray ValueLineSource::takeLine()
{
    const qsizetype newline = m_buffer.indexOf('\n', m_pos);
    if (newline < 0)
        return QByteArray();
    QByteArray line = m_buffer.mid(m_pos, newline + 1 - m_pos);
    m_pos = newline + 1;
    m_held = 0;
    return line;
}

QByteArray ValueLineSource::takePart()
{
    QByteArray part = m_buffer.mid(m_pos);
    m_pos = m_buffer.size();
    m_held = 0;
    return part;
}

QByteArray ValueLineSource::cutOverlong()
{
    QByteArray line = m_buffer.mid(m_pos, ValueFileFormat::MAXLINE - 1);
    m_pos += line.size();
    const qsizetype keep = qMin<qsizetype>(OVERLAP, m_pos);
    m_from += m_pos - keep;
    m_buffer = m_buffer.mid(m_pos - keep, keep);
    m_pos = keep;
    m_skipping = true;
    m_held = 0;
    return line;
}

QByteArray ValueLineSource::unended(const struct stat& status)
{
    const qsizetype part = m_buffer.size() - m_pos;
    if (part == 0)
        return QByteArray();
    if (part >= ValueFileFormat::MAXLINE - 1)
        return cutOverlong();
    const std::chrono::milliseconds now = m_clocks.steady();
    const Look look = Look::of(status);
    if (part != m_held || look != m_heldLook) {
        m_held = part;
        m_heldLook = look;
        m_stillSince = now;
        return stillLongBeforeFirstLook(look) ? takePart() : QByteArray();
    }
    return now - m_stillSince >= LASTLINEWAIT ? takePart() : QByteArray();
}

bool ValueLineSource::stillLongBeforeFirstLook(const Look& look) const
{
    // A file that changed since the first look is being written, whatever its time says: FAT on
    // FUSE (fusefat) moves the time of a file open for writing on no write at all.
    if (look.size < 0 || look != m_firstLook)
        return false;
    const bool wholeSeconds = look.modified % std::chrono::seconds(1) == std::chrono::nanoseconds(0);
    const auto age = m_clocks.calendar().time_since_epoch() - look.modified;
    return age >= LASTLINEWAIT + (wholeSeconds ? COARSESTAMP : std::chrono::milliseconds(0));
}

ValueLineSource::Step ValueLineSource::refill(int fd, qint64 size, const Reach& reach)
{
    const qint64 start = m_from + m_pos;
    const qint64 overlap = qMin<qint64>(OVERLAP, m_pos);
    const QByteArray expected = m_buffer.mid(m_pos - overlap, overlap);
    const qint64 from = start - overlap;
    qint64 to = qMin(size, start + READAHEAD);
    QByteArray read;
    if (const Step step = readAt(fd, from, to - from, reach, &read); step != Step::Done)
        return step;
    // A read that stopped short reached the file's end: there is no more to read for a long line.
    if (read.indexOf('\n', overlap) < 0 && read.size() == to - from && size > to) {
        to = qMin(size, start + ValueFileFormat::MAXLINE - 1);
        if (const Step step = readAt(fd, from, to - from, reach, &read); step != Step::Done)
            return step;
        // What is read ahead beyond the long line stays as little as after a short one.
        if (const qsizetype newline = read.indexOf('\n', overlap); newline >= 0)
            read.truncate(qMax(newline + 1, overlap + READAHEAD));
    }
    // Fewer bytes than were read from the file, or others before the point read on from: the file
    // changed behind the reader.
    if (from + read.size() < readEnd() || !read.startsWith(expected))
        return Step::Changed;
    m_restart.learn(from, read);
    m_from = from;
    m_buffer = read;
    m_pos = overlap;
    return Step::Done;
}

ValueLineSource::Step ValueLineSource::skip(int fd, qint64 size, const Reach& reach)
{
    const qint64 end = qMin(size, readEnd() + SKIPPERCYCLE);
    QByteArray block;
    while (readEnd() < end) {
        // Each block begins with the last bytes skipped, which the file must still hold.
        const qint64 kept = m_buffer.size(), wanted = kept + qMin(SKIPBLOCK, end - readEnd());
        if (const Step step = readAt(fd, m_from, wanted, reach, &block); step != Step::Done)
            return step;
        if (!block.startsWith(m_buffer))
            return Step::Changed;
        // A descriptor opened in this cycle reaches what the file held at its open (fusefat): what
        // it does not give comes in a later cycle.
        const bool reachEnded = reach.openedNow && block.size() < wanted;
        if (block.size() == kept)
            return reachEnded ? Step::More : Step::Changed;
        const qsizetype newline = block.indexOf('\n', kept);
        if (newline >= 0) {
            block.truncate(newline + 1);
            m_skipping = false;
        }
        const qsizetype keep = qMin<qsizetype>(OVERLAP, block.size());
        m_from += block.size() - keep;
        m_buffer = block.right(keep);
        m_pos = keep;
        if (!m_skipping)
            return Step::Done;
        if (reachEnded)
            return Step::More;
    }
    return Step::More;
}

ValueLineSource::Step ValueLineSource::readAt(int fd, qint64 offset, qint64 size, const Reach& reach, QByteArray* bytes)
{
    bytes->resize(size);
    qint64 got = 0;
    while (got < size) {
        const qint64 n = m_calls->pread(fd, bytes->data() + got, size - got, offset + got);
        // A descriptor opened in this cycle that refuses a read once it gave bytes past those read
        // before has reached what the file held at its open: fusefat refuses reads past that, and a
        // writer may have added to the file between the open and the look. One that refuses where
        // the reads stopped before fails.
        if (n < 0 && reach.openedNow && offset + got > readEnd())
            break;
        if (n < 0) {
            m_readError = errno;
            bytes->clear();
            return Step::Failed;
        }
        if (n == 0)
            break;
        got += n;
    }
    bytes->resize(got);
    // Short of what the look showed, or zeros, which no value file holds: fusefat 0.1 past what the
    // descriptor reaches.
    const bool cut = reach.shownSize >= 0 && got < qMin(size, reach.shownSize - offset);
    if (!reach.openedNow && (cut || bytes->contains('\0'))) {
        bytes->clear();
        return Step::Unreached;
    }
    return Step::Done;
}
