#include "valuereader.h"

#include "blocktype.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/valueslot.h"
#include "valuefileformat.h"

#include <QMutexLocker>
#include <QObject>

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
    const QByteArray line = m_file.isOpen() ? m_lines.next(m_file) : QByteArray();
    m_values = ValueFileFormat::parseLine(line, int(channels()));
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
