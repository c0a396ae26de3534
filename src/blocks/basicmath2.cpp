#include "basicmath2.h"

#include "blocktype.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/valueslot.h"
#include "sheet/state.h"

#include <QMutexLocker>
#include <QObject>

BasicMath2::BasicMath2(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotO1(valueSlot(this, SlotPosition_t::RIGHT, 0)),
      m_inputs(MININPUTS, 0.0f)
{}

NodeDescriptor BasicMath2::descriptor()
{
    static const NodeDescriptor type =
        BlockType(20, QObject::tr("Math"))
            .subType(QObject::tr("Addition"), QStringLiteral("basicmath_plus.png"))
            .subType(QObject::tr("Subtraction"), QStringLiteral("basicmath_minus.png"))
            .subType(QObject::tr("Multiplication"), QStringLiteral("basicmath_times.png"))
            .subType(QObject::tr("Minimum"), QStringLiteral("basicmath_min.png"))
            .subType(QObject::tr("Maximum"), QStringLiteral("basicmath_max.png"))
            .input(BlockType::inputChannel(1))
            .input(BlockType::inputChannel(2))
            .output(BlockType::outputChannel(1))
            .build();
    return type;
}

unsigned BasicMath2::setNumInputs(unsigned count)
{
    // Every cycle holds the program's block list for its whole walk, so the slots and their
    // geometry never change under a cycle that reads them.
    QMutexLocker cycleLocker(program() ? program()->nodeListMutex() : nullptr);
    const unsigned reached = setNumSlots(SlotPosition_t::LEFT, count);
    resizeInputs(reached);
    return reached;
}

void BasicMath2::resizeInputs(unsigned count)
{
    QMutexLocker locker(&m_mutex);
    m_inputs.resize(count, 0.0f);
}

void BasicMath2::customRead()
{
    // Inputs are added and removed under the node mutex, so the walk holds it. The slot table,
    // which changes only under that mutex, is walked again only when its version moved.
    QMutexLocker slotsLocker(nodeMutex());
    if (m_slotsSeen != slotSetVersion()) {
        m_inputSlots.clear();
        for (unsigned i = 0; Slot* slot = getSlot(SlotPosition_t::LEFT, i); ++i)
            m_inputSlots.push_back(slot->toValueSlot());
        m_slotsSeen = slotSetVersion();
    }
    QMutexLocker locker(&m_mutex);
    m_inputs.resize(m_inputSlots.size());
    for (std::size_t i = 0; i < m_inputSlots.size(); ++i)
        m_inputs[i] = m_inputSlots[i]->getFloat();
}

int BasicMath2::customStep()
{
    const unsigned short subType = getDescriptor().getSubType();
    if (subType > MAXIMUM)
        return 0;
    QMutexLocker locker(&m_mutex);
    m_result = combine(subType);
    return 0;
}

// Left to right from the operation's starting value, so a not-a-number first element stays the
// minimum and maximum while a later one is passed over, and of equal values the earlier one stays.
float BasicMath2::combine(unsigned short subType) const
{
    const auto first = m_inputs.cbegin();
    const auto end = m_inputs.cend();
    float result = 0;
    switch (subType) {
    case ADDITION:
        for (auto it = first; it != end; ++it)
            result = *it + result;
        break;
    case MULTIPLICATION:
        result = 1;
        for (auto it = first; it != end; ++it)
            result = *it * result;
        break;
    case SUBTRACTION:
    case MINIMUM:
    case MAXIMUM:
        if (first == end)
            break;
        result = *first;
        for (auto it = first + 1; it != end; ++it) {
            if (subType == SUBTRACTION)
                result = result - *it;
            else if (subType == MINIMUM ? result > *it : *it > result)
                result = *it;
        }
        break;
    default:
        break;
    }
    return result;
}

void BasicMath2::customWrite()
{
    m_slotO1->setValue(m_result);
}
