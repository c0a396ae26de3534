#pragma once

#include "core/vector.h"
#include "nodes/statenode.h"

#include <QMutex>

#include <vector>

class VectorSlot;

// The sum of 2 to 10 vectors, or the first minus all others (main type 24); its dialog sets the
// number of inputs while the program may run.
class VectorMath : public StateNode
{
public:
    enum SubType : unsigned short { ADDITION = 0, SUBTRACTION = 1 };
    static constexpr unsigned MININPUTS = 2;
    static constexpr unsigned MAXINPUTS = 10;

    VectorMath(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // GUI thread: sets the number of inputs, also while the program runs; returns the count
    // reached (an input that a net feeds is not removed). The dialog's spin box calls it.
    unsigned setNumInputs(unsigned count);

    // The result of the operation over the inputs in order; no inputs give (0, 0).
    static Vector combine(unsigned short subType, const std::vector<Vector>& inputs);

protected:
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    VectorSlot* const m_slotO1;
    QMutex m_mutex;               // guards m_inputs between the cycle and the dialog
    std::vector<Vector> m_inputs; // one per left slot, in slot order
    Vector m_result;
};
