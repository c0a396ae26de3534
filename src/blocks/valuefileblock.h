#pragma once

#include "nodes/statenode.h"

#include <QFile>
#include <QMap>
#include <QMutex>
#include <QString>

// Common part of the value writer and the value reader: the file name, the value file of the
// run and the number of channels (1 to 20) on the block's variable side. The file is opened at
// the start of a run and closed at its stop; a relative name is taken against the current
// directory at that moment, as files of earlier versions expect.
class ValueFileBlock : public StateNode
{
public:
    static constexpr unsigned MINCHANNELS = 1;
    static constexpr unsigned MAXCHANNELS = 20;

    ValueFileBlock(State* program, QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d,
                   SlotPosition_t::slotposition_t side);

    // The name as entered. Set from the GUI thread while the program may run; the next start uses it.
    QString fileName() const;
    void setFileName(const QString& name);

    SlotPosition_t::slotposition_t channelSide() const { return m_side; }
    unsigned channels() const { return getDescriptor().numSlots(m_side); }
    // GUI thread: held within 1 to 20; returns the count reached (a channel a net holds stays).
    unsigned setChannels(unsigned count);
    // Whether the block writes its file (and the dialog asks for a file to save).
    virtual bool writesFile() const = 0;

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    // Opens the run's file; when it cannot, tells the user once and leaves the file closed, and
    // the run goes on without it.
    bool openFile(QIODevice::OpenMode mode);
    void customStop() override;
    // Shows the text in the GUI thread, without holding up the caller: a start or a cycle may run
    // in a program thread.
    static void tellUser(const QString& text);
    // The message for a file that cannot be opened.
    virtual QString cannotOpenText(const QString& name, const QString& reason) const = 0;

    // Guards the file and the block's values: a stop may come from another thread while the
    // program thread is inside a read or write of the block.
    QMutex m_fileMutex;
    QFile m_file;
    // The name the run's file was opened by; the block's name may change while it runs.
    QString m_runFileName;
    // That name made absolute at the start: a QFile opened on a descriptor forgets its name, and the
    // current directory may change during the run, while the reader still looks for its file there.
    QString m_runPath;

private:
    const SlotPosition_t::slotposition_t m_side;
    mutable QMutex m_filenameMutex;
    QString m_filename;
};
