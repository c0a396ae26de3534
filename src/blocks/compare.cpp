/*
 * Takes in two inputs, compares them as the block's sub-type says and puts out 1 or 0. Reading,
 * comparing and writing are separate calls that hand their values on through m_in1, m_in2 and
 * m_result, so the comparison itself touches no slot. The type description is built on first use
 * and then shared by later blocks.
 */
#include "compare.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

// The base class must receive the type first, because the slot lookups after it rely on the slots
// that the type describes.
Compare::Compare(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotI1(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotI2(valueSlot(this, SlotPosition_t::LEFT, 1)),
      m_slotO1(valueSlot(this, SlotPosition_t::RIGHT, 0))
{
    customReset();
}

NodeDescriptor Compare::descriptor()
{
    // The order of the subType calls must match the SubType enum that customStep() switches on:
    // the fifth entry, Equal, is number 4.
    static const NodeDescriptor type =
        //: Vergleich
        BlockType(16, QObject::tr("Compare"))
            //: Größer
            .subType(QObject::tr("Greater"), QStringLiteral("compare_greater.png"))
            //: Kleiner
            .subType(QObject::tr("Less"), QStringLiteral("compare_less.png"))
            //: Größer gleich
            .subType(QObject::tr("Greater equal"), QStringLiteral("compare_greater_equal.png"))
            //: Kleiner gleich
            .subType(QObject::tr("Less equal"), QStringLiteral("compare_less_equal.png"))
            //: Gleich
            .subType(QObject::tr("Equal"), QStringLiteral("compare_equal.png"))
            //: Ungleich
            .subType(QObject::tr("Not equal"), QStringLiteral("compare_not_equal.png"))
            .input(BlockType::inputChannel(1))
            .input(BlockType::inputChannel(2))
            .output(BlockType::outputChannel(1))
            .build();
    return type;
}

void Compare::customReset()
{
    m_in1 = m_in2 = 0;
    m_result = false;
}

void Compare::customRead()
{
    m_in1 = m_slotI1->getFloat();
    m_in2 = m_slotI2->getFloat();
}

// IEEE comparisons: with a not-a-number input only "not equal" holds.
int Compare::customStep()
{
    switch (getDescriptor().getSubType()) {
    case GREATER:
        m_result = m_in1 > m_in2;
        break;
    case LESS:
        m_result = m_in1 < m_in2;
        break;
    case GREATER_EQUAL:
        m_result = m_in1 >= m_in2;
        break;
    case LESS_EQUAL:
        m_result = m_in1 <= m_in2;
        break;
    // Exact, without a tolerance: 1.0 and 1.0000001 count as different.
    case EQUAL:
        m_result = m_in1 == m_in2;
        break;
    case NOT_EQUAL:
        m_result = m_in1 != m_in2;
        break;
    // Another sub-type leaves the result as it was, which is false after a reset.
    default:
        break;
    }
    return 0;
}

void Compare::customWrite()
{
    m_slotO1->setValue(m_result ? 1.0f : 0.0f);
}
