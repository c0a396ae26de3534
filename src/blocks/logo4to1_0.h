/*
 * Declares a logic block whose four inputs live in arrays, so that slots and values are handled in
 * loops over NUMINPUTS.
 */
#pragma once

#include "nodes/statenode.h"

#include <array>

class ValueSlot;

// The four-input OR and NOR (main type 49); unfed inputs read 0.
class Logo4to1_0 : public StateNode
{
public:
    // The numbers follow the order of the subType() calls in descriptor(); customStep() switches
    // on them.
    enum SubType : unsigned short { OR = 0, NOR = 1 };
    static constexpr unsigned NUMINPUTS = 4;

    Logo4to1_0(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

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
    bool m_output = false;
};
