#pragma once

#include "lineappender.h"
#include "valuefileblock.h"

#include <QList>

// Records its 1 to 20 inputs into a value file, one line per program cycle (main type 52). Each
// line reaches the file at once, so a recording survives a stop or the end of the application. A
// write that fails (a full disk) ends the recording with its last whole line and tells the user
// once; the program runs on. A file system that answers the emptying of the file at the start but
// keeps the old bytes (fusefat) shows them behind the first line: the user hears so once, and the
// recording goes on over them.
class ValueWriter : public ValueFileBlock
{
public:
    ValueWriter(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();
    bool writesFile() const override { return true; }

protected:
    void customStart() override;
    void customRead() override;
    void customWrite() override;
    QString cannotOpenText(const QString& name, const QString& reason) const override;

private:
    QList<double> m_values;
    LineAppender m_lines;
};
