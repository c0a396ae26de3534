#pragma once

#include "core/vector.h"
#include "nodes/statenode.h"

class ValueSlot;
class VectorSlot;

// Scales a vector by a value, sets its length to a value or rotates it by a value in degrees
// (main type 25).
class VectorScalarVector : public StateNode
{
public:
    enum SubType : unsigned short { SCALE = 0, SETLENGTH = 1, ROTATE = 2 };

    VectorScalarVector(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    VectorSlot* const m_slotI1;
    ValueSlot* const m_slotI2;
    VectorSlot* const m_slotO1;
    Vector m_vector;
    float m_scalar = 0;
    Vector m_result;
};
