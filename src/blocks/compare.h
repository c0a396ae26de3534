/*
 * Declares a block that keeps its inputs and its result as members between the read, step and
 * write calls.
 */
#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// Compares two inputs and outputs 1 or 0 (main type 16).
class Compare : public StateNode
{
public:
    // Each number is the position of the sub-type in descriptor() and picks the comparison in
    // customStep(), so the three must change together.
    enum SubType : unsigned short {
        GREATER = 0,
        LESS = 1,
        GREATER_EQUAL = 2,
        LESS_EQUAL = 3,
        EQUAL = 4,
        NOT_EQUAL = 5
    };

    Compare(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customReset() override;
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotI1;
    ValueSlot* const m_slotI2;
    ValueSlot* const m_slotO1;
    float m_in1 = 0;
    float m_in2 = 0;
    bool m_result = false;
};
