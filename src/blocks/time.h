#pragma once

#include "nodes/statenode.h"

#include "xtimer.h"

class ValueSlot;

// Outputs the milliseconds since the program started or since "reset" was last true (main
// type 41), on the monotonic clock.
class Time : public StateNode
{
public:
    Time(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // Measures on another clock (microseconds); for tests. Before the program starts.
    void setClock(XTimer::Clock clock) { m_timer.setClock(clock); }

protected:
    void customStart() override;
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotReset;
    ValueSlot* const m_slotMilliseconds;
    XTimer m_timer;
};
