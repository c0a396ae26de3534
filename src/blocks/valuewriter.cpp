#include "valuewriter.h"

#include "blocktype.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/valueslot.h"
#include "valuefileformat.h"

#include <QMutexLocker>
#include <QObject>

ValueWriter::ValueWriter(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : ValueFileBlock(program, canvas, id, descriptor() + subType, SlotPosition_t::LEFT)
{}

NodeDescriptor ValueWriter::descriptor()
{
    static const NodeDescriptor type = BlockType(52, QObject::tr("Value writer"))
                                           .subType(QObject::tr("Value writer"), QStringLiteral("valuewriter.png"))
                                           .input(QObject::tr("1"))
                                           .build();
    return type;
}

// Creates the file or empties it: a run's recording never continues an earlier one.
void ValueWriter::customStart()
{
    if (!openFile(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QMutexLocker locker(&m_fileMutex);
    m_lines.start(m_file.handle(), 0);
}

void ValueWriter::customRead()
{
    QMutexLocker locker(&m_fileMutex);
    m_values.clear();
    for (unsigned i = 0; Slot* slot = getSlot(SlotPosition_t::LEFT, i); ++i)
        m_values.append(double(slot->toValueSlot()->getFloat()));
}

void ValueWriter::customWrite()
{
    QMutexLocker locker(&m_fileMutex);
    if (!m_file.isOpen())
        return;
    QString reason;
    switch (m_lines.append(ValueFileFormat::formatLine(m_values), &reason)) {
    case LineAppender::Result::Written:
        return;
    // No cut holds there, so the recording goes on over the old bytes, and the user hears why they
    // follow it.
    case LineAppender::Result::WrittenBeforeOldBytes:
        //: Das Dateisystem von "%1" hat den alten Inhalt behalten, den der Wertschreiber verwerfen sollte: Er folgt auf die neuen Zeilen.\nDie Aufzeichnung läuft weiter; löschen Sie die Datei, bevor Sie wieder in sie aufzeichnen.
        tellUser(QObject::tr("The file system of \"%1\" kept the old contents the value writer was to drop: they "
                             "follow the new lines.\nThe recording goes on; delete the file before recording into "
                             "it again.")
                     .arg(m_runFileName));
        return;
    case LineAppender::Result::Failed:
        break;
    }
    m_file.close();
    //: Der Wertschreiber konnte nicht in "%1" schreiben: %2\nDie Aufzeichnung endet mit ihrer letzten ganzen Zeile; das Programm läuft weiter.
    tellUser(QObject::tr("The value writer could not write to \"%1\": %2\nThe recording ends with its last whole "
                         "line; the program runs on.")
                 .arg(m_runFileName, reason));
}

QString ValueWriter::cannotOpenText(const QString& name, const QString& reason) const
{
    //: Der Wertschreiber kann nicht in "%1" schreiben: %2\nDas Programm läuft ohne Aufzeichnung weiter.
    return QObject::tr("The value writer cannot write to \"%1\": %2\nThe program runs on without recording.")
        .arg(name, reason);
}
