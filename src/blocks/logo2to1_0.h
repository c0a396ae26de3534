/*
 * Declares a logic block with two inputs, whose fields carry the inputs and the result from the
 * read to the step to the write.
 */
#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// The two-input XOR (main type 50).
class Logo2to1_0 : public StateNode
{
public:
    // The number is the position of the matching subType() call in descriptor().
    enum SubType : unsigned short { XOR = 0 };

    Logo2to1_0(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customReset() override;
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    ValueSlot* const m_slot1;
    ValueSlot* const m_slot2;
    ValueSlot* const m_slotQ;
    bool m_input1 = false;
    bool m_input2 = false;
    bool m_output = false;
};
