#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// Sends its input I1 to the output that "Select" picks, counted from 0, and 0 to every other
// output (main type 30). Its dialog sets the number of outputs, 2 to 20, while the program may run.
class ValueMultiplexer : public StateNode
{
public:
    static constexpr unsigned MINCHANNELS = 2;
    static constexpr unsigned MAXCHANNELS = 20;

    ValueMultiplexer(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    unsigned numOutputs() const { return getDescriptor().numSlots(SlotPosition_t::RIGHT); }
    // GUI thread: sets the number of outputs within 2 to 20 and returns the count reached (an
    // output that a net leaves is not removed). The dialog's spin box calls it.
    unsigned setNumOutputs(unsigned count);

protected:
    void customReset() override;
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotI1;
    ValueSlot* const m_slotSelect;
    float m_value = 0;
    float m_select = 0;
};
