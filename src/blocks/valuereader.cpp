#include "valuereader.h"

#include "blocktype.h"
#include "core/descriptor.h"
#include "core/regularfile.h"
#include "filecalls.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/valueslot.h"
#include "valuefileformat.h"

#include <QMutexLocker>
#include <QObject>

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

ValueReader::ValueReader(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : ValueFileBlock(program, canvas, id, descriptor() + subType, SlotPosition_t::RIGHT)
{}

NodeDescriptor ValueReader::descriptor()
{
    static const NodeDescriptor type = BlockType(53, QObject::tr("Value reader"))
                                           .subType(QObject::tr("Value reader"), QStringLiteral("valuereader.png"))
                                           .output(QObject::tr("1"))
                                           .build();
    return type;
}

void ValueReader::setClocks(ValueLineSource::Clocks clocks)
{
    QMutexLocker locker(&m_fileMutex);
    m_clocks = std::move(clocks);
    m_lines = ValueLineSource(m_clocks, m_calls);
}

void ValueReader::setFileCalls(const FileCalls* calls)
{
    QMutexLocker locker(&m_fileMutex);
    m_calls = calls;
    m_lines = ValueLineSource(m_clocks, m_calls);
}

void ValueReader::customStart()
{
    {
        QMutexLocker locker(&m_fileMutex);
        m_lines.clear();
    }
    openFile(QIODevice::ReadOnly);
    QMutexLocker locker(&m_fileMutex);
    m_path = QFile::encodeName(m_runPath);
    m_lost = false;
}

void ValueReader::customRead()
{
    QMutexLocker locker(&m_fileMutex);
    m_values = ValueFileFormat::parseLine(nextLine(), int(channels()));
}

QByteArray ValueReader::nextLine()
{
    // A descriptor that no longer reads, or that the source doubts, is replaced by the same file
    // opened anew, else by the name: fusefat 0.1 refuses reads through a descriptor opened while the
    // file was empty, wherever the kernel holds none of the bytes asked for, and reads through one
    // only as far as the file reached at its open. The file itself, not its name: a recording
    // renamed away by a writer that rotates them is read to its end. A read that fails again
    // through the descriptor opened for a failed one is there to stay. A name that keeps showing
    // other files is opened once more in the next cycle.
    bool justOpened = m_lost && openLostFile();
    for (int opens = 0; opens < 3 && m_file.isOpen(); ++opens) {
        ValueLineSource::Outcome outcome;
        const QByteArray line = m_lines.next(m_file.handle(), m_path, &outcome);
        if (outcome == ValueLineSource::Outcome::Line) {
            m_lost = false;
            return line;
        }
        if (outcome == ValueLineSource::Outcome::Unsure) {
            // Where it cannot be opened anew, the source believes the descriptor it has.
            if (reopenTheFile()) {
                justOpened = true;
                m_lines.reopened();
            }
            continue;
        }
        const bool failed = outcome == ValueLineSource::Outcome::ReadFailed;
        if (failed && justOpened) {
            cannotReadOn(qt_error_string(m_lines.readError()));
            return QByteArray();
        }
        // A file that replaced another may have been empty when it was opened by its name.
        justOpened = failed;
        if (failed && reopenTheFile()) {
            m_lines.reopened();
            continue;
        }
        if (!reopen())
            return QByteArray();
        m_lines.nameOpened();
    }
    return QByteArray();
}

bool ValueReader::reopenTheFile()
{
    // Where /proc is not mounted, the name is opened instead.
    Descriptor fd(::open(descriptorPath(m_file.handle()).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    m_file.close();
    if (m_file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        fd.release();
        return true;
    }
    return false;
}

bool ValueReader::reopen()
{
    // A QFile opened on a descriptor has forgotten its name.
    m_file.close();
    m_file.setFileName(m_runPath);
    QString reason;
    if (RegularFile::open(m_file, QIODevice::ReadOnly, &reason))
        return true;
    cannotReadOn(reason);
    return false;
}

bool ValueReader::openLostFile()
{
    // Looked at first: the name may now show a FIFO or a device, which an open could act on.
    struct stat status = {};
    const FileCalls& calls = m_calls ? *m_calls : FileCalls::system();
    if (calls.stat(m_path, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    m_file.setFileName(m_runPath);
    if (!RegularFile::open(m_file, QIODevice::ReadOnly))
        return false;
    m_lines.clear();
    return true;
}

void ValueReader::cannotReadOn(const QString& reason)
{
    m_file.close();
    // Said once: the name is looked at in every cycle until a file there reads.
    if (!std::exchange(m_lost, true))
        tellUser(cannotOpenText(m_runFileName, reason));
}

void ValueReader::customWrite()
{
    QMutexLocker locker(&m_fileMutex);
    for (unsigned i = 0; Slot* slot = getSlot(SlotPosition_t::RIGHT, i); ++i)
        slot->toValueSlot()->setValue(i < unsigned(m_values.size()) ? float(m_values.at(i)) : 0.0f);
}

QString ValueReader::cannotOpenText(const QString& name, const QString& reason) const
{
    //: Der Wertleser kann "%1" nicht lesen: %2\nSeine Ausgänge bleiben 0.
    return QObject::tr("The value reader cannot read \"%1\": %2\nIts outputs stay 0.").arg(name, reason);
}
