#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// The absolute value of its input (main type 38); stateless, so it computes while writing.
class Abs : public StateNode
{
public:
    Abs(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customReset() override;
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotX;
    ValueSlot* const m_slotY;
    float m_input = 0;
};
