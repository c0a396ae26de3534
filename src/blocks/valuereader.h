#pragma once

#include "valuefileblock.h"
#include "valuelinesource.h"

#include <QList>

// Plays a value file back onto its 1 to 20 outputs, one line per program cycle (main type 53).
// After the last line, or without a file, every output is 0; the next start begins at the top. A
// file still being written gives only the lines written whole (`ValueLineSource`).
class ValueReader : public ValueFileBlock
{
public:
    ValueReader(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();
    bool writesFile() const override { return false; }

protected:
    void customStart() override;
    void customRead() override;
    void customWrite() override;
    QString cannotOpenText(const QString& name, const QString& reason) const override;

private:
    ValueLineSource m_lines;
    QList<double> m_values;
};
