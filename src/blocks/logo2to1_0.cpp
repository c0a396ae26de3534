/*
 * Puts out whether its two inputs differ. The work is split along the cycle: customRead() copies
 * the inputs, customStep() computes m_output from the copies, and customWrite() sends it out, so
 * the step itself touches no slot.
 */
#include "logo2to1_0.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

Logo2to1_0::Logo2to1_0(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slot1(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slot2(valueSlot(this, SlotPosition_t::LEFT, 1)),
      m_slotQ(valueSlot(this, SlotPosition_t::RIGHT, 0))
{
    customReset();
}

NodeDescriptor Logo2to1_0::descriptor()
{
    static const NodeDescriptor type = BlockType(50, QObject::tr("Logo2to1_0"))
                                           .subType(QObject::tr("XOR"), QStringLiteral("logo_xor.png"))
                                           .input(QObject::tr("1"))
                                           .input(QObject::tr("2"))
                                           .output(QObject::tr("Q"))
                                           .build();
    return type;
}

void Logo2to1_0::customReset()
{
    m_input1 = m_input2 = m_output = false;
}

void Logo2to1_0::customRead()
{
    m_input1 = m_slot1->getBool();
    m_input2 = m_slot2->getBool();
}

int Logo2to1_0::customStep()
{
    // Inputs 1 and 0 give true, 1 and 1 give false. With another subtype m_output stays at the
    // false that customReset() gave it.
    if (getDescriptor().getSubType() == XOR)
        m_output = m_input1 != m_input2;
    return 0;
}

void Logo2to1_0::customWrite()
{
    m_slotQ->setValue(m_output ? 1.0f : 0.0f);
}
