/*
 * Keeps the file name, which may be edited during a run, apart from the file the run has open,
 * each under its own mutex. openFile copies the name before it locks the file, so the code here
 * never holds both locks at once. customStop closes the file under the same lock that openFile
 * takes.
 */
#include "valuefileblock.h"

#include "core/crossthreadpost.h"
#include "core/regularfile.h"
#include "core/shellhooks.h"
#include "sheet/state.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>

namespace {

const QString filenameKey = QStringLiteral("filename");

} // namespace

ValueFileBlock::ValueFileBlock(State* program, QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d,
                               SlotPosition_t::slotposition_t side)
    : StateNode(program, canvas, id, d), m_side(side)
{}

QString ValueFileBlock::fileName() const
{
    QMutexLocker locker(&m_filenameMutex);
    return m_filename;
}

void ValueFileBlock::setFileName(const QString& name)
{
    QMutexLocker locker(&m_filenameMutex);
    m_filename = name;
}

unsigned ValueFileBlock::setChannels(unsigned count)
{
    // The cycle holds the program's block list for its whole walk, so no channel comes or goes
    // while the block reads or writes its channels.
    QMutexLocker cycleLocker(program() ? program()->nodeListMutex() : nullptr);
    return setNumSlots(m_side, std::clamp(count, MINCHANNELS, MAXCHANNELS));
}

void ValueFileBlock::setParams(QMap<QString, QString> params)
{
    // Without the key the name becomes empty, and openFile then reports that no name is given.
    setFileName(params.value(filenameKey));
}

QMap<QString, QString> ValueFileBlock::saveParams()
{
    return {{filenameKey, fileName()}};
}

bool ValueFileBlock::openFile(QIODevice::OpenMode mode)
{
    const QString name = fileName();
    QMutexLocker locker(&m_fileMutex);
    // A QFile must be closed before it takes another name.
    m_file.close();
    m_runFileName = name;
    m_runPath = name.isEmpty() ? name : QFileInfo(name).absoluteFilePath();
    m_file.setFileName(m_runPath);
    QString reason;
    if (!name.isEmpty() && RegularFile::open(m_file, mode, &reason))
        return true;
    //: Kein Dateiname angegeben
    if (name.isEmpty())
        reason = QObject::tr("No file name is given");
    tellUser(cannotOpenText(name, reason));
    return false;
}

void ValueFileBlock::tellUser(const QString& text)
{
    // The text is captured by value, since the call may run after the caller's string is gone.
    TesView::callAcrossThreads([text] { ShellHooks::warning(text); });
}

void ValueFileBlock::customStop()
{
    QMutexLocker locker(&m_fileMutex);
    m_file.close();
}
