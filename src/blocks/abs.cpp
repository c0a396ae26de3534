/*
 * Passes the absolute value of one input slot to one output slot. customRead stores the input in
 * m_input and customWrite computes from it, so the read has to come first for the output to follow
 * the input.
 */
#include "abs.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

#include <cmath>

Abs::Abs(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotX(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotY(valueSlot(this, SlotPosition_t::RIGHT, 0))
{
    customReset();
}

NodeDescriptor Abs::descriptor()
{
    // Built once, on the first call, so the translated names are those of the language installed
    // then.
    static const NodeDescriptor type = BlockType(38, QObject::tr("Abs"))
                                           .subType(QObject::tr("Abs"), QStringLiteral("abs.png"))
                                           .input(QObject::tr("x"))
                                           .output(QObject::tr("y"))
                                           .build();
    return type;
}

void Abs::customReset()
{
    m_input = 0;
}

void Abs::customRead()
{
    m_input = m_slotX->getFloat();
}

void Abs::customWrite()
{
    // fabs clears the sign bit, so minus zero comes out as zero.
    m_slotY->setValue(std::fabs(m_input));
}
