#pragma once

#include "nodes/statenode.h"

#include <array>

class ValueSlot;

// The four-input AND family (main type 48): AND and NAND, each also as an edge detector that is
// true for one cycle when the inputs become all true (AND FL) or stop being all true (NAND FL).
// Unfed inputs read 1, so a gate with two inputs wired computes over those two.
class Logo4to1_1 : public StateNode
{
public:
    enum SubType : unsigned short { AND = 0, AND_FL = 1, NAND = 2, NAND_FL = 3 };
    static constexpr unsigned NUMINPUTS = 4;

    Logo4to1_1(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customReset() override;
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    std::array<ValueSlot*, NUMINPUTS> m_slotInputs{};
    ValueSlot* const m_slotQ;
    std::array<bool, NUMINPUTS> m_inputs{};
    std::array<bool, NUMINPUTS> m_previous{};
    bool m_output = false;
};
