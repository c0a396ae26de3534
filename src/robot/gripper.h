#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// Opens, closes and enables the robot's gripper and reports its end positions (main type 61).
class Gripper : public StateNode
{
    Q_OBJECT

public:
    Gripper(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotClose;
    ValueSlot* const m_slotEnable;
    ValueSlot* const m_slotOpened;
    ValueSlot* const m_slotClosed;
};
