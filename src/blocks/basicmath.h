#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// Division and modulo of two inputs (main type 15).
class BasicMath : public StateNode
{
public:
    enum SubType : unsigned short { DIVISION = 0, MODULO = 1 };

    BasicMath(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // Never infinite, never a trap: a zero divisor gives the largest float of the dividend's sign.
    static float divide(float dividend, float divisor);
    // The remainder of the operands truncated to 32-bit integers, signed like the dividend; 0 when
    // either operand is not finite or leaves the 32-bit range, and for the divisors 0 and -1.
    static float modulo(float dividend, float divisor);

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
    float m_result = 0;
};
