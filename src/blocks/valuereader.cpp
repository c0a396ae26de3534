#include "valuereader.h"

#include "blocktype.h"
#include "core/regularfile.h"
#include "filecalls.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/valueslot.h"
#include "valuefileformat.h"

#include <QMutexLocker>
#include <QObject>

#include <utility>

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
    // Another file under the name makes the reader open the name again; a name that keeps showing
    // other files is opened once more in the next cycle.
    if (m_lost)
        openLostFile();
    for (int opens = 0; opens < 3 && m_file.isOpen(); ++opens) {
        ValueLineSource::Outcome outcome;
        const QByteArray line = m_lines.next(m_file.handle(), m_path, &outcome);
        if (outcome == ValueLineSource::Outcome::Line) {
            m_lost = false;
            return line;
        }
        if (outcome == ValueLineSource::Outcome::ReadFailed) {
            cannotReadOn(qt_error_string(m_lines.readError()));
            return QByteArray();
        }
        if (!reopen())
            return QByteArray();
    }
    return QByteArray();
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
