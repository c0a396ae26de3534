#pragma once

#include "nodes/statenode.h"

class ValueSlot;

// Whether the robot's bumper touches something: 1 or 0 (main type 4).
class Bumper : public StateNode
{
    Q_OBJECT

public:
    Bumper(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotBumper;
    int m_state = 0;
};
