/*
 * Multiplies two input vectors into a single number. The read step already forms the product and
 * keeps it in m_result, and the write step passes it to the output slot, so a read has to come
 * before each write.
 */
#include "vectorscalar.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"
#include "nodes/slots/vectorslot.h"

#include <QObject>

// The base class gets the descriptor first, so its slots can be looked up here; left index 0 is a
// and 1 is b, the order in which descriptor() adds them.
VectorScalar::VectorScalar(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotA(getSlot(SlotPosition_t::LEFT, 0)->toVectorSlot()),
      m_slotB(getSlot(SlotPosition_t::LEFT, 1)->toVectorSlot()),
      m_slotResult(valueSlot(this, SlotPosition_t::RIGHT, 0))
{}

NodeDescriptor VectorScalar::descriptor()
{
    static const NodeDescriptor type = BlockType(46, QObject::tr("Vector"))
                                           .subType(QObject::tr("Vector*Vector"), QStringLiteral("vectorscalar.png"))
                                           .vectorInput(QObject::tr("a"))
                                           .vectorInput(QObject::tr("b"))
                                           .output(QObject::tr("a*b"))
                                           .build();
    return type;
}

void VectorScalar::customRead()
{
    m_result = Vector::scalarProduct(m_slotA->getVector(), m_slotB->getVector());
}

void VectorScalar::customWrite()
{
    m_slotResult->setValue(m_result);
}
