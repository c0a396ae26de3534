#include "valuereader.h"

#include "blocktype.h"
#include "core/regularfile.h"
#include "filecalls.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/valueslot.h"
#include "valuefileformat.h"

#include <QMutexLocker>
#include <QObject>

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
    m_held.close();
    m_lost = false;
    m_told.clear();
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
            // A file read again: a loss after this one is said anew.
            if (!line.isEmpty())
                m_told.clear();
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
    hold();
    // A QFile opened on a descriptor has forgotten its name.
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
    // Compared while the file read so far is still open: ext4 gives a freed inode at once to the
    // next file made, which would then read on at the old place.
    if (m_held.get() < 0 || !m_lines.isReading(status))
        m_lines.clear();
    m_held.close();
    return true;
}

void ValueReader::hold()
{
    if (!m_file.isOpen())
        return;
    // Where no descriptor is left for the copy, none is held, and the next file reads from its top.
    Descriptor held(duplicate(m_file.handle()));
    m_held.swap(held);
    m_file.close();
}

void ValueReader::cannotReadOn(const QString& reason)
{
    hold();
    m_lost = true;
    // Each reason once while the file stays lost: the name is looked at in every cycle, and its
    // reasons may take turns.
    if (m_told.contains(reason))
        return;
    m_told << reason;
    tellUser(lostText(m_runFileName, reason));
}

void ValueReader::customWrite()
{
    QMutexLocker locker(&m_fileMutex);
    for (unsigned i = 0; Slot* slot = getSlot(SlotPosition_t::RIGHT, i); ++i)
        slot->toValueSlot()->setValue(i < unsigned(m_values.size()) ? float(m_values.at(i)) : 0.0f);
}

void ValueReader::customStop()
{
    ValueFileBlock::customStop();
    QMutexLocker locker(&m_fileMutex);
    m_held.close();
}

QString ValueReader::cannotOpenText(const QString& name, const QString& reason) const
{
    //: Der Wertleser kann "%1" nicht lesen: %2\nSeine Ausgänge bleiben 0.
    return QObject::tr("The value reader cannot read \"%1\": %2\nIts outputs stay 0.").arg(name, reason);
}

QString ValueReader::lostText(const QString& name, const QString& reason)
{
    //: Der Wertleser kann "%1" nicht lesen: %2\nSeine Ausgänge bleiben 0, bis er die Datei wieder lesen kann.
    return QObject::tr("The value reader cannot read \"%1\": %2\nIts outputs are 0 until it can read the file again.")
        .arg(name, reason);
}
