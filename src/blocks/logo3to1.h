#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// The set-reset memory (main type 51): S sets Q, R clears it and wins over S; while "Par" is true
// both are ignored and Q holds.
class Logo3to1 : public StateNode
{
public:
    enum SubType : unsigned short { RS = 0 };

    Logo3to1(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customReset() override;
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotS;
    ValueSlot* const m_slotR;
    ValueSlot* const m_slotPar;
    ValueSlot* const m_slotQ;
    bool m_set = false;
    bool m_reset = false;
    bool m_hold = false;
    bool m_q = false;
};
