#pragma once

#include "nodes/statenode.h"

#include <QMutex>

class ValueSlot;

#include <vector>

// Sum, difference, product, minimum or maximum of 2 to 10 inputs (main type 20); its dialog sets
// the number of inputs while the program may run.
class BasicMath2 : public StateNode
{
public:
    enum SubType : unsigned short { ADDITION = 0, SUBTRACTION = 1, MULTIPLICATION = 2, MINIMUM = 3, MAXIMUM = 4 };
    static constexpr unsigned MININPUTS = 2;
    static constexpr unsigned MAXINPUTS = 10;

    BasicMath2(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // GUI thread: sets the number of inputs, also while the program runs; returns the count
    // reached (an input that a net feeds is not removed). The dialog's spin box calls it.
    unsigned setNumInputs(unsigned count);
    // The dialog's share of a change of the input count, after the slots have been changed.
    void resizeInputs(unsigned count);

protected:
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    float combine(unsigned short subType) const;

    ValueSlot* const m_slotO1;
    QMutex m_mutex;              // guards m_inputs between the cycle and the dialog
    std::vector<float> m_inputs; // one per left slot, in slot order
    // The left slots as of the node's slot-set version m_slotsSeen; under the node mutex.
    std::vector<ValueSlot*> m_inputSlots;
    unsigned m_slotsSeen = ~0u;
    float m_result = 0;
};
