/*
 * Holds one bit, m_q, that outlives the cycle: customRead() samples the three inputs, customStep()
 * changes m_q or leaves it, and customWrite() puts it out. With S and R both false no branch
 * touches m_q, which makes the block a memory.
 */
#include "logo3to1.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

Logo3to1::Logo3to1(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotS(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotR(valueSlot(this, SlotPosition_t::LEFT, 1)),
      m_slotPar(valueSlot(this, SlotPosition_t::LEFT, 2)),
      m_slotQ(valueSlot(this, SlotPosition_t::RIGHT, 0))
{
    customReset();
}

NodeDescriptor Logo3to1::descriptor()
{
    static const NodeDescriptor type = BlockType(51, QObject::tr("Logo3to1"))
                                           .subType(QObject::tr("RS"), QStringLiteral("logo_rs.png"))
                                           .input(QObject::tr("S"))
                                           .input(QObject::tr("R"))
                                           .input(QObject::tr("Par"))
                                           .output(QObject::tr("Q"))
                                           .build();
    return type;
}

void Logo3to1::customReset()
{
    // Q is cleared along with the inputs, so a stored 1 does not survive a reset.
    m_set = m_reset = m_hold = m_q = false;
}

void Logo3to1::customRead()
{
    m_set = m_slotS->getBool();
    m_reset = m_slotR->getBool();
    m_hold = m_slotPar->getBool();
}

int Logo3to1::customStep()
{
    // Returns before S and R are looked at: a pulse on them that ends during the hold is lost, not
    // caught up later.
    if (getDescriptor().getSubType() != RS || m_hold)
        return 0;
    if (m_set)
        m_q = true;
    // Tested after S so that R wins: with both true, m_q becomes true and then false again.
    if (m_reset)
        m_q = false;
    return 0;
}

void Logo3to1::customWrite()
{
    m_slotQ->setValue(m_q ? 1.0f : 0.0f);
}
