#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// The robot's power output: a whole-number set point goes out, its current comes back
// (main type 56).
class PowerOutput : public StateNode
{
    Q_OBJECT

public:
    PowerOutput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotSetPoint;
    ValueSlot* const m_slotCurrent;
    int m_setPoint = 0;
};
