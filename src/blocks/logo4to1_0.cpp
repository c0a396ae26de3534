/*
 * Reduces four inputs to "at least one is true" and puts that out, either as it is or inverted.
 * customRead() fills m_inputs from the slots, customStep() reduces the array and picks the result
 * by subtype, and customWrite() sends m_output.
 */
#include "logo4to1_0.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

#include <algorithm>

Logo4to1_0::Logo4to1_0(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType), m_slotQ(valueSlot(this, SlotPosition_t::RIGHT, 0))
{
    for (unsigned i = 0; i < NUMINPUTS; ++i)
        m_slotInputs[i] = valueSlot(this, SlotPosition_t::LEFT, i);
    customReset();
}

NodeDescriptor Logo4to1_0::descriptor()
{
    // The order of the subType() calls has to match the enum, OR as 0 and NOR as 1, because the
    // constructor adds that number to the descriptor.
    static const NodeDescriptor type = BlockType(49, QObject::tr("Logo4to1_0"))
                                           .subType(QObject::tr("OR"), QStringLiteral("logo_or.png"))
                                           .subType(QObject::tr("NOR"), QStringLiteral("logo_nor.png"))
                                           .input(QObject::tr("1"))
                                           .input(QObject::tr("2"))
                                           .input(QObject::tr("3"))
                                           .input(QObject::tr("4"))
                                           .output(QObject::tr("Q"))
                                           .build();
    return type;
}

void Logo4to1_0::customReset()
{
    m_inputs.fill(false);
    // Applies to NOR as well: its output is false until the first step, which then gives true for
    // four false inputs.
    m_output = false;
}

void Logo4to1_0::customRead()
{
    for (unsigned i = 0; i < NUMINPUTS; ++i)
        m_inputs[i] = m_slotInputs[i]->getBool();
}

int Logo4to1_0::customStep()
{
    // Inputs 0, 0, 1, 0 make this true, so OR gives 1 and NOR gives 0.
    const bool any = std::any_of(m_inputs.cbegin(), m_inputs.cend(), [](bool b) { return b; });
    switch (getDescriptor().getSubType()) {
    case OR:
        m_output = any;
        break;
    case NOR:
        m_output = !any;
        break;
    default:
        break;
    }
    return 0;
}

void Logo4to1_0::customWrite()
{
    m_slotQ->setValue(m_output ? 1.0f : 0.0f);
}
