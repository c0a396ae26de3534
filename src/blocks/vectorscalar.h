#pragma once

#include "nodes/statenode.h"

class ValueSlot;
class VectorSlot;

// The scalar product of two vectors (main type 46); stateless, so it computes while reading.
class VectorScalar : public StateNode
{
public:
    VectorScalar(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customRead() override;
    void customWrite() override;

private:
    VectorSlot* const m_slotA;
    VectorSlot* const m_slotB;
    ValueSlot* const m_slotResult;
    float m_result = 0;
};
