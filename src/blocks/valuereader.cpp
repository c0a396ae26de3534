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
    m_told = Told();
}

void ValueReader::customRead()
{
    QMutexLocker locker(&m_fileMutex);
    m_values = ValueFileFormat::parseLine(nextLine(), int(channels()));
}

QByteArray ValueReader::nextLine()
{
    // A file lost is looked for under its name in every cycle. The name is opened again for another
    // file under it, and for the same one where its descriptor fails or does not reach it: fusefat
    // 0.1 reads through a descriptor only as far as the file reached at its open, and past that
    // refuses reads (EPERM) or gives zeros. The same file opened again reads on where the reader
    // was. A read that fails through a file opened in this cycle fails for good; a name that keeps
    // showing other files is opened once more in the next cycle.
    bool openedNow = m_lost && openName();
    for (int opens = 0; opens < 3 && m_file.isOpen(); ++opens) {
        ValueLineSource::Outcome outcome;
        const QByteArray line = m_lines.next(m_file.handle(), m_path, &outcome, openedNow);
        if (outcome == ValueLineSource::Outcome::Line) {
            m_lost = false;
            return line;
        }
        QString reason;
        if (outcome == ValueLineSource::Outcome::ReadFailed) {
            reason = qt_error_string(m_lines.readError());
            if (openedNow || !openName()) {
                cannotReadOn(reason);
                return QByteArray();
            }
        } else if (!openName(&reason)) {
            cannotReadOn(reason);
            return QByteArray();
        }
        openedNow = true;
    }
    return QByteArray();
}

bool ValueReader::openName(QString* reason)
{
    // A QFile opened on a descriptor has forgotten its name.
    m_file.close();
    m_file.setFileName(m_runPath);
    if (!RegularFile::open(m_file, QIODevice::ReadOnly, reason))
        return false;
    struct stat status = {};
    const FileCalls& calls = m_calls ? *m_calls : FileCalls::system();
    if (calls.fstat(m_file.handle(), &status) != 0) {
        if (reason)
            *reason = qt_error_string(errno);
        m_file.close();
        return false;
    }
    if (!m_lines.isReading(status))
        m_lines.clear();
    return true;
}

void ValueReader::cannotReadOn(const QString& reason)
{
    m_file.close();
    m_lost = true;
    // Said once for the file: the name is looked at in every cycle, and a file that fails now and
    // then would repeat it.
    const Told told{m_lines.file(), reason};
    if (std::exchange(m_told, told) != told)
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
