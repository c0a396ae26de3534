#pragma once

#include "core/vector.h"
#include "nodes/slots/dataslot.h"

// A connector carrying one Vector, scaled by the selected function when it enters the slot.
class VectorSlot : public DataSlot
{
public:
    VectorSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node);

    static QStringList formulas();

    Vector& getVector() { return m_vector; }
    void setVector(const Vector& v) { m_vector = scale(v); }
    Vector scale(const Vector& v) const;

    void read() override;
    void reset() override;
    VectorSlot* toVectorSlot() override { return this; }

private:
    Vector m_vector;
};
