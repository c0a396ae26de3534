/*
 * Turns one boolean input into its opposite in two steps of a cycle: customRead() stores the input
 * in m_input and customWrite() puts out the inverse. Nothing has to be computed in between, so
 * there is no customStep().
 */
#include "logicinv.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

LogicInv::LogicInv(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotA(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotNotA(valueSlot(this, SlotPosition_t::RIGHT, 0))
{
    customReset();
}

NodeDescriptor LogicInv::descriptor()
{
    static const NodeDescriptor type = BlockType(40, QObject::tr("NOT"))
                                           .subType(QObject::tr("NOT"), QStringLiteral("inv.png"))
                                           .input(QObject::tr("a"))
                                           .output(QObject::tr("not a"))
                                           .build();
    return type;
}

void LogicInv::customReset()
{
    // Until the first read the input counts as false, so a write before it would give 1.
    m_input = false;
}

void LogicInv::customRead()
{
    m_input = m_slotA->getBool();
}

// Stateless: computed from the input read in the same cycle.
void LogicInv::customWrite()
{
    m_slotNotA->setValue(m_input ? 0.0f : 1.0f);
}
