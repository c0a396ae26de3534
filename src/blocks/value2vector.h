#pragma once

#include "core/vector.h"
#include "nodes/statenode.h"

class ValueSlot;
class VectorSlot;

// Builds a vector from x and y, or from a length and a direction in degrees (main type 23).
class Value2Vector : public StateNode
{
public:
    enum SubType : unsigned short { CARTESIAN = 0, POLAR = 1 };

    Value2Vector(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotI1;
    ValueSlot* const m_slotI2;
    VectorSlot* const m_slotO1;
    float m_value0 = 0;
    float m_value1 = 0;
    Vector m_vector;
};
