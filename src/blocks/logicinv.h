#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// The inverter (main type 40): "not a" is 1 while "a" is false, so an unfed block outputs 1.
class LogicInv : public StateNode
{
public:
    LogicInv(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customReset() override;
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotA;
    ValueSlot* const m_slotNotA;
    bool m_input = false;
};
