/*
 * Reduces four inputs to "all are true" and puts that out as it is, inverted, or only at the
 * moment it changes. customRead() keeps the previous inputs beside the new ones, customStep()
 * compares the two reductions, and customWrite() sends the result. An edge is a change between two
 * reads, so read and step have to take turns: two reads before one step would lose an edge.
 */
#include "logo4to1_1.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

#include <algorithm>

namespace {

bool allTrue(const std::array<bool, Logo4to1_1::NUMINPUTS>& inputs)
{
    return std::all_of(inputs.cbegin(), inputs.cend(), [](bool b) { return b; });
}

} // namespace

Logo4to1_1::Logo4to1_1(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType), m_slotQ(valueSlot(this, SlotPosition_t::RIGHT, 0))
{
    for (unsigned i = 0; i < NUMINPUTS; ++i)
        m_slotInputs[i] = valueSlot(this, SlotPosition_t::LEFT, i);
    customReset();
}

NodeDescriptor Logo4to1_1::descriptor()
{
    // An AND over unfed inputs must not be held false by them: they default to 1.
    static const NodeDescriptor type = BlockType(48, QObject::tr("Logo4to1_1"))
                                           .subType(QObject::tr("AND"), QStringLiteral("logo_and.png"))
                                           .subType(QObject::tr("AND FL"), QStringLiteral("logo_and_fl.png"))
                                           .subType(QObject::tr("NAND"), QStringLiteral("logo_nand.png"))
                                           .subType(QObject::tr("NAND FL"), QStringLiteral("logo_nand_fl.png"))
                                           .input(QObject::tr("1"), 1.0f)
                                           .input(QObject::tr("2"), 1.0f)
                                           .input(QObject::tr("3"), 1.0f)
                                           .input(QObject::tr("4"), 1.0f)
                                           .output(QObject::tr("Q"))
                                           .build();
    return type;
}

void Logo4to1_1::customReset()
{
    // The next read takes these as the previous inputs. If it then finds four true inputs, AND FL
    // sees an edge right after the reset, while NAND FL does not.
    m_inputs.fill(false);
    m_previous.fill(false);
    m_output = false;
}

void Logo4to1_1::customRead()
{
    // Has to come before the loop, or both arrays would hold the new inputs and no edge would ever
    // show.
    m_previous = m_inputs;
    for (unsigned i = 0; i < NUMINPUTS; ++i)
        m_inputs[i] = m_slotInputs[i]->getBool();
}

int Logo4to1_1::customStep()
{
    const bool all = allTrue(m_inputs);
    const bool wasAll = allTrue(m_previous);
    switch (getDescriptor().getSubType()) {
    case AND:
        m_output = all;
        break;
    case AND_FL:
        // Reads of 1110, 1111, 1111 give false, true, false.
        m_output = !wasAll && all;
        break;
    case NAND:
        m_output = !all;
        break;
    case NAND_FL:
        // Reads of 1111, 1101, 1001 after a reset give false, true, false: a second input dropping
        // is no new edge.
        m_output = wasAll && !all;
        break;
    default:
        break;
    }
    return 0;
}

void Logo4to1_1::customWrite()
{
    m_slotQ->setValue(m_output ? 1.0f : 0.0f);
}
