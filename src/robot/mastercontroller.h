#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// Power management (main type 36): the robot's total current and its battery voltage.
// Its dialog is the frame with all three pages, the block page empty.
class MasterController : public StateNode
{
    Q_OBJECT

public:
    MasterController(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customWrite() override;

private:
    ValueSlot* const m_slotCurrent;
    ValueSlot* const m_slotBattery;
};
