#include "valuereader.h"

#include "blocktype.h"
#include "core/regularfile.h"
#include "filerestart.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/valueslot.h"
#include "valuefileformat.h"

#include <QMutexLocker>
#include <QObject>

#include <utility>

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

void ValueReader::setClock(ValueLineSource::Clock clock)
{
    QMutexLocker locker(&m_fileMutex);
    m_lines = ValueLineSource(std::move(clock));
}

void ValueReader::customStart()
{
    {
        QMutexLocker locker(&m_fileMutex);
        m_lines.clear();
    }
    openFile(QIODevice::ReadOnly);
}

void ValueReader::customRead()
{
    QMutexLocker locker(&m_fileMutex);
    m_values = ValueFileFormat::parseLine(nextLine(), int(channels()));
}

QByteArray ValueReader::nextLine()
{
    if (!m_file.isOpen())
        return QByteArray();
    const FileRestart::Kind change = FileRestart::find(m_file, m_runPath, m_lines.recent());
    if (change != FileRestart::Kind::None)
        readAgainFromTop(change == FileRestart::Kind::Replaced);
    return m_file.isOpen() ? m_lines.next(m_file) : QByteArray();
}

void ValueReader::readAgainFromTop(bool reopen)
{
    m_lines.clear();
    if (!reopen) {
        if (!m_file.seek(0))
            cannotReadOn(m_file.errorString());
        return;
    }
    // A QFile opened on a descriptor has forgotten its name.
    m_file.close();
    m_file.setFileName(m_runPath);
    QString reason;
    if (!RegularFile::open(m_file, QIODevice::ReadOnly, &reason))
        cannotReadOn(reason);
}

void ValueReader::cannotReadOn(const QString& reason)
{
    m_file.close();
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
