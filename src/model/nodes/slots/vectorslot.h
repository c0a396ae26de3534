#pragma once

#include "core/vector.h"
#include "nodes/slots/dataslot.h"

#include <atomic>
#include <cstdint>

// A connector carrying one Vector, scaled by the selected function when it enters the slot.
class VectorSlot : public DataSlot
{
public:
    VectorSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node);

    static QStringList formulas();

    Vector getVector() const;
    void setVector(const Vector& v) { store(scale(v)); }
    Vector scale(const Vector& v) const;

    void read() override;
    void reset() override;
    VectorSlot* toVectorSlot() override { return this; }

private:
    void store(const Vector& v);

    // Written by the executing thread, read by data tips in the GUI thread: both components in one
    // word, so a reader never sees x and y of different writes.
    std::atomic<std::uint64_t> m_vector{0};
};
