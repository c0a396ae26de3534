/*
 * One timer serves all the hooks: program start and a true reset input both restart it, and the
 * write hook puts its reading on the output slot.
 */
#include "time.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

Time::Time(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotReset(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotMilliseconds(valueSlot(this, SlotPosition_t::RIGHT, 0))
{}

NodeDescriptor Time::descriptor()
{
    static const NodeDescriptor type = BlockType(41, QObject::tr("Time"))
                                           .subType(QObject::tr("Time"), QStringLiteral("time.png"))
                                           .input(QObject::tr("reset"))
                                           .output(QObject::tr("ms from reset"))
                                           .build();
    return type;
}

void Time::customStart()
{
    m_timer.start();
}

void Time::customRead()
{
    // This tests the level, not an edge: while reset stays true every read restarts the timer, so
    // counting runs from the last such read.
    if (m_slotReset->getBool())
        m_timer.start();
}

// Never started, the timer reads 0.
void Time::customWrite()
{
    m_slotMilliseconds->setValue(m_timer.msecsElapsed());
}
