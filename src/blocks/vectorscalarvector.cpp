/*
 * Applies one number to one vector, with the subtype choosing the operation. Data moves in three
 * stages that must run in order: customRead copies both inputs into members, customStep works on
 * those copies alone, and customWrite sends m_result to the output slot.
 */
#include "vectorscalarvector.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"
#include "nodes/slots/vectorslot.h"

#include <QObject>

VectorScalarVector::VectorScalarVector(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotI1(getSlot(SlotPosition_t::LEFT, 0)->toVectorSlot()),
      m_slotI2(valueSlot(this, SlotPosition_t::LEFT, 1)),
      m_slotO1(getSlot(SlotPosition_t::RIGHT, 0)->toVectorSlot())
{}

NodeDescriptor VectorScalarVector::descriptor()
{
    // The order of the subType calls has to match the SubType enum, because the constructor adds
    // the enum value to this descriptor. The vector likewise has to stay the first input and the
    // number the second.
    static const NodeDescriptor type = BlockType(25, QObject::tr("Vector"))
                                           //: Skalar*Vektor
                                           .subType(QObject::tr("Scalar*Vector"), QStringLiteral("valueXvector.png"))
                                           //: Länge setzen
                                           .subType(QObject::tr("Set length"), QStringLiteral("setvectorlength.png"))
                                           //: Rotieren
                                           .subType(QObject::tr("Rotate"), QStringLiteral("vectorrotation.png"))
                                           .vectorInput(BlockType::inputChannel(1))
                                           .input(BlockType::inputChannel(2))
                                           .vectorOutput(BlockType::outputChannel(1))
                                           .build();
    return type;
}

void VectorScalarVector::customRead()
{
    m_vector = m_slotI1->getVector();
    m_scalar = m_slotI2->getFloat();
}

int VectorScalarVector::customStep()
{
    const unsigned short subType = getDescriptor().getSubType();
    // An unknown subtype leaves m_result untouched, so customWrite sends the same vector again.
    if (subType > ROTATE)
        return 0;
    // The operations below change their vector in place, so they work on a copy and m_vector keeps
    // the input as read.
    m_result = m_vector;
    switch (subType) {
    case SCALE:
        m_result *= m_scalar;
        break;
    case SETLENGTH:
        m_result.setLength(m_scalar);
        break;
    case ROTATE:
        m_result.rotate(m_scalar);
        break;
    default:
        break;
    }
    return 0;
}

void VectorScalarVector::customWrite()
{
    m_slotO1->setVector(m_result);
}
