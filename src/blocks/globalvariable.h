#pragma once

#include "nodes/statenode.h"

#include <QMap>
#include <QPixmap>
#include <QString>

#include <atomic>

// Common part of the two blocks that pass a value through one entry of the process-wide table
// (GlobalValues): which entry, its parameter, and the entry's number drawn on the icon.
class GlobalVariable : public StateNode
{
public:
    GlobalVariable(State* program, QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d,
                   const QString& pictureName);

    // The entry, 0 to 19. Changed in the GUI thread while the program may run; the next read or
    // write of the block uses it.
    unsigned current() const { return m_current.load(); }
    // GUI thread: an entry outside the table is ignored.
    void setCurrent(unsigned entry);
    // The icon with the entry's number, as the block shows it.
    QPixmap currentPixmap() const { return m_currentPixmap; }

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

private:
    std::atomic<unsigned> m_current{0};
    QPixmap m_pixmap;
    QPixmap m_currentPixmap;
};
