#pragma once

#include "valuefileblock.h"
#include "valuelinesource.h"

#include <QList>

// Plays a value file back onto its 1 to 20 outputs, one line per program cycle (main type 53).
// After the last line, or without a file, every output is 0; the next start begins at the top. A
// file still being written gives only whole lines (`ValueLineSource`): every output is 0 in the
// cycles that wait for the rest of a line.
//
// A file that is cut shorter than what was read, written anew over it, or replaced under its name
// (a value writer empties its file when its program starts again) is read again from its top
// (`FileRestart`): what was read ahead and a held part of a line are dropped, so no cycle gives a
// line that is no longer in the file or one joined from an old and a new line. The cycle that finds
// the change already reads from the top: it gives the new first line if it is whole, else 0 as any
// cycle that waits. A replacement that cannot be opened is reported as at the start; the outputs
// stay 0 for the rest of the run.
class ValueReader : public ValueFileBlock
{
public:
    ValueReader(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();
    bool writesFile() const override { return false; }
    // The clock that times the wait for a last line without a newline; tests replace the
    // monotonic default. Set before a run.
    void setClock(ValueLineSource::Clock clock);

protected:
    void customStart() override;
    void customRead() override;
    void customWrite() override;
    QString cannotOpenText(const QString& name, const QString& reason) const override;

private:
    // All with the file mutex held.
    QByteArray nextLine();
    void readAgainFromTop(bool reopen);
    void cannotReadOn(const QString& reason);

    ValueLineSource m_lines;
    QList<double> m_values;
};
