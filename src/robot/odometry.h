#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// The robot's pose as its odometry counts it, in mm and degrees; while "set" is true the
// odometry is set to the inputs in every cycle (main type 63).
class Odometry : public StateNode
{
    Q_OBJECT

public:
    Odometry(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotX;
    ValueSlot* const m_slotY;
    ValueSlot* const m_slotPhi;
    ValueSlot* const m_slotSet;
    ValueSlot* const m_slotOutX;
    ValueSlot* const m_slotOutY;
    ValueSlot* const m_slotOutPhi;
};
