#pragma once

#include "core/vector.h"
#include "nodes/statenode.h"

#include <QMap>
#include <QMutex>
#include <QString>

#include <atomic>

class VectorSlot;

// Puts a constant vector on its output (main type 22). The vector is always held as x and y; the
// system only says how its dialog shows and edits it.
class VectorConst : public StateNode
{
public:
    enum System : int { CARTESIAN = 0, POLAR = 1 };

    VectorConst(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // Any thread: the vector is copied whole, never half old and half new.
    Vector vector() const;
    // GUI thread (the dialog's Apply): the output takes the vector at the block's next write.
    void setVector(const Vector& vector);
    int system() const { return m_system.load(std::memory_order_relaxed); }
    void setSystem(int system) { m_system.store(system, std::memory_order_relaxed); }

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    void customWrite() override;

private:
    VectorSlot* const m_slotO1;
    // Guards m_vector, which the dialog writes in the GUI thread and the cycle reads, and
    // serialises the output writes of both threads.
    mutable QMutex m_mutex;
    Vector m_vector;
    std::atomic<int> m_system{CARTESIAN};
};
