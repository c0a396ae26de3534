#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// The robot's external encoder input: velocity and position in ticks, position reset on request
// (main type 62).
class EncoderInput : public StateNode
{
    Q_OBJECT

public:
    EncoderInput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotReset;
    ValueSlot* const m_slotVelocity;
    ValueSlot* const m_slotPosition;
};
