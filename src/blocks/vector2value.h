#pragma once

#include "core/vector.h"
#include "nodes/statenode.h"

class ValueSlot;
class VectorSlot;

// Splits a vector into x and y, or into its length and its direction in degrees (main type 28).
class Vector2Value : public StateNode
{
public:
    enum SubType : unsigned short { CARTESIAN = 0, POLAR = 1 };

    Vector2Value(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    VectorSlot* const m_slotVector;
    ValueSlot* const m_slotO1;
    ValueSlot* const m_slotO2;
    Vector m_vector;
    float m_value0 = 0;
    float m_value1 = 0;
};
