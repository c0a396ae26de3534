#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// Ends the running program with exit code 1, 2 or 3 (sub-type A, B or C) while its input is true
// (main type 8).
class Exit : public StateNode
{
public:
    enum SubType : unsigned short { EXIT_A = 0, EXIT_B = 1, EXIT_C = 2 };

    Exit(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customRead() override;
    int customStep() override;

private:
    ValueSlot* const m_slotX;
    bool m_input = false;
};
