#include "value2vector.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"
#include "nodes/slots/vectorslot.h"

#include <QObject>

Value2Vector::Value2Vector(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotI1(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotI2(valueSlot(this, SlotPosition_t::LEFT, 1)),
      m_slotO1(getSlot(SlotPosition_t::RIGHT, 0)->toVectorSlot())
{}

NodeDescriptor Value2Vector::descriptor()
{
    static const NodeDescriptor type =
        //: Vector
        BlockType(23, QObject::tr("Vector"))
            //: kartesisch nach Vector
            .subType(QObject::tr("cartesian to vector"), QStringLiteral("cartesian2vector.png"))
            //: polar nach Vector
            .subType(QObject::tr("polar to vector"), QStringLiteral("polar2vector.png"))
            //: Vector x component
            .input(QObject::tr("x"))
            //: Länge
            .namedUnder(POLAR, QObject::tr("Length"))
            //: Vector y component
            .input(QObject::tr("y"))
            //: Winkel/Grad
            .namedUnder(POLAR, QObject::tr("Direction/deg"))
            .vectorOutput(BlockType::outputChannel(1))
            .build();
    return type;
}

void Value2Vector::customRead()
{
    m_value0 = m_slotI1->getFloat();
    m_value1 = m_slotI2->getFloat();
}

// The polar form keeps the previous result and gives it the new length, then the new direction;
// the length that setLength leaves is never negative, so a negative length acts as its magnitude.
int Value2Vector::customStep()
{
    switch (getDescriptor().getSubType()) {
    case CARTESIAN:
        m_vector.setX(m_value0);
        m_vector.setY(m_value1);
        break;
    case POLAR:
        m_vector.setLength(m_value0);
        m_vector.setPhi(m_value1);
        break;
    default:
        break;
    }
    return 0;
}

void Value2Vector::customWrite()
{
    m_slotO1->setVector(m_vector);
}
