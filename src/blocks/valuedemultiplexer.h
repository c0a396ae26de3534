#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// Passes the data input that "Select" picks, counted from 0, to its output O1 (main type 31).
// Its left side holds "Select" and then the data inputs I1 ... In; its dialog sets n, 2 to 20,
// while the program may run.
class ValueDemultiplexer : public StateNode
{
public:
    static constexpr unsigned MINCHANNELS = 2;
    static constexpr unsigned MAXCHANNELS = 20;

    ValueDemultiplexer(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    unsigned numInputs() const { return getDescriptor().numSlots(SlotPosition_t::LEFT) - 1; }
    // GUI thread: sets the number of data inputs within 2 to 20 and returns the count reached (an
    // input that a net feeds is not removed). The dialog's spin box calls it.
    unsigned setNumInputs(unsigned count);

protected:
    void customReset() override;
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotSelect;
    ValueSlot* const m_slotO1;
    float m_value = 0;
    unsigned m_selection = 0;
};
