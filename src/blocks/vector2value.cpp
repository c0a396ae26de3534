/*
 * Turns one vector into two numbers by way of members: customRead copies the input, customStep
 * computes both numbers by the sub type, and customWrite puts them on the outputs. Each takes what
 * the one before it left, so they must run in that order.
 */
#include "vector2value.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"
#include "nodes/slots/vectorslot.h"

#include <QObject>

Vector2Value::Vector2Value(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotVector(getSlot(SlotPosition_t::LEFT, 0)->toVectorSlot()),
      m_slotO1(valueSlot(this, SlotPosition_t::RIGHT, 0)),
      m_slotO2(valueSlot(this, SlotPosition_t::RIGHT, 1))
{}

NodeDescriptor Vector2Value::descriptor()
{
    // The sub types are added in the order of the SubType enum, cartesian 0 and polar 1, which
    // customStep switches on.
    static const NodeDescriptor type =
        BlockType(28, QObject::tr("Vector"))
            //: Vector nach kartesisch
            .subType(QObject::tr("Vector to cartesian"), QStringLiteral("vector2value.png"))
            //: Vector nach polar
            .subType(QObject::tr("Vector to polar"), QStringLiteral("vector2polar.png"))
            .vectorInput(QObject::tr("Vector"))
            //: Vector x component
            .output(QObject::tr("x"))
            //: Länge
            .namedUnder(POLAR, QObject::tr("Length"))
            //: Vector y component
            .output(QObject::tr("y"))
            //: Winkel/Grad
            .namedUnder(POLAR, QObject::tr("Direction/deg"))
            .build();
    return type;
}

void Vector2Value::customRead()
{
    m_vector = m_slotVector->getVector();
}

int Vector2Value::customStep()
{
    // The vector (3, 4) gives 3 and 4 as cartesian, length 5 and about 53.13 degrees as polar.
    switch (getDescriptor().getSubType()) {
    case CARTESIAN:
        m_value0 = m_vector.getX();
        m_value1 = m_vector.getY();
        break;
    case POLAR:
        m_value0 = m_vector.length();
        m_value1 = m_vector.phi();
        break;
    default:
        break;
    }
    return 0;
}

void Vector2Value::customWrite()
{
    m_slotO1->setValue(m_value0);
    m_slotO2->setValue(m_value1);
}
