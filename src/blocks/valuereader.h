#pragma once

#include "core/descriptor.h"
#include "valuefileblock.h"
#include "valuelinesource.h"

#include <QList>
#include <QStringList>

// Plays a value file back onto its 1 to 20 outputs, one line per program cycle (main type 53).
// After the last line, or without a file, every output is 0; the next start begins at the top. A
// file still being written gives only whole lines (`ValueLineSource`): every output is 0 in the
// cycles that wait for the rest of a line.
//
// A file that is cut shorter than what was read, whose first bytes changed, or that is replaced
// under its name (a value writer empties its file when its program starts again) is read again
// from its top: the check is made before each refill of the read-ahead and at the end of the data
// (`ValueLineSource`), and a held part of a line is dropped, so no row is joined from bytes read
// before and after the change. A file replaced under its name, or one that looks shorter, is
// opened again by its name (`FileRestart`), once the lines the open one still holds have been
// given: a writer that rotates its recordings renames or removes the file after its last line.
// The cycle that finds the change already reads from the top: it gives the new first line if it
// is whole, else 0 as any cycle that waits.
//
// A file is read through the one descriptor its open gave, to its end: the name is opened again for
// another file, and where a read or a look at the open file fails. A file opened again that is the
// one read so far (the same device and inode) reads on where the reader was, so no line comes
// twice; any other is played from its top. The file read so far is held open until the one opened
// again has been compared with it: only then can no other file have been given its inode. Where a
// read fails through a file opened in that cycle (a stick pulled: its file system answers
// ENOTCONN), or a replacement cannot be opened, the file is lost: the user hears the file and the
// reason, each reason once until a line comes from the file again, and the outputs are 0 while
// each cycle looks at the name. The name is opened only where it shows a regular file
// (`RegularFile`), as at the start.
class ValueReader : public ValueFileBlock
{
public:
    ValueReader(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();
    bool writesFile() const override { return false; }
    // The clocks that time the wait for a last line without a newline, and the door the file is
    // read through; tests replace the defaults. Set before a run.
    void setClocks(ValueLineSource::Clocks clocks);
    void setFileCalls(const FileCalls* calls);

protected:
    void customStart() override;
    void customRead() override;
    void customWrite() override;
    void customStop() override;
    QString cannotOpenText(const QString& name, const QString& reason) const override;

private:
    // All with the file mutex held.
    QByteArray nextLine();
    // Opens the run's name again: the file read so far reads on where it was, another from its top.
    // False, with reason set where one is asked for, where the name shows no regular file that opens
    // and can be looked at.
    bool openName(QString* reason = nullptr);
    // Closes the open file, keeping it in m_held until a file opened by the name is compared with it.
    void hold();
    void cannotReadOn(const QString& reason);
    // The message for a file lost during the run, which is looked for in each cycle.
    static QString lostText(const QString& name, const QString& reason);

    ValueLineSource::Clocks m_clocks;
    const FileCalls* m_calls = nullptr;
    ValueLineSource m_lines;
    // The run's absolute file name as the system takes it.
    QByteArray m_path;
    // The file read so far, while another is opened by its name or none can be read: an inode
    // held open is given to no new file, so the one opened is that file only if it shows its inode.
    Descriptor m_held;
    // The file was lost during the run: each cycle looks at the name for a file to read.
    bool m_lost = false;
    // The reasons the user heard since a line last came from the file.
    QStringList m_told;
    QList<double> m_values;
};
