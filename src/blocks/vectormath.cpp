#include "vectormath.h"

#include "blocktype.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/vectorslot.h"
#include "sheet/state.h"

#include <QMutexLocker>
#include <QObject>

VectorMath::VectorMath(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotO1(getSlot(SlotPosition_t::RIGHT, 0)->toVectorSlot()),
      m_inputs(MININPUTS)
{}

NodeDescriptor VectorMath::descriptor()
{
    static const NodeDescriptor type =
        //: Vektor
        BlockType(24, QObject::tr("Vector"))
            .subType(QObject::tr("Addition"), QStringLiteral("vectoraddition.png"))
            //: Subtraktion
            .subType(QObject::tr("Subtraction"), QStringLiteral("vectorsubtraction.png"))
            .vectorInput(BlockType::inputChannel(1))
            .vectorInput(BlockType::inputChannel(2))
            .vectorOutput(BlockType::outputChannel(1))
            .build();
    return type;
}

unsigned VectorMath::setNumInputs(unsigned count)
{
    // Every cycle holds the program's block list for its whole walk, so the slots and their
    // geometry never change under a cycle that reads them.
    QMutexLocker cycleLocker(program() ? program()->nodeListMutex() : nullptr);
    const unsigned reached = setNumSlots(SlotPosition_t::LEFT, count);
    QMutexLocker locker(&m_mutex);
    m_inputs.resize(reached);
    return reached;
}

void VectorMath::customRead()
{
    // Inputs are added and removed under the node mutex, so the walk holds it and follows the
    // node's slot table, not a count taken beforehand.
    QMutexLocker slotsLocker(nodeMutex());
    QMutexLocker locker(&m_mutex);
    unsigned count = 0;
    while (Slot* slot = getSlot(SlotPosition_t::LEFT, count)) {
        if (count == m_inputs.size())
            m_inputs.emplace_back();
        m_inputs[count++] = slot->toVectorSlot()->getVector();
    }
    m_inputs.resize(count);
}

int VectorMath::customStep()
{
    const unsigned short subType = getDescriptor().getSubType();
    if (subType > SUBTRACTION)
        return 0;
    QMutexLocker locker(&m_mutex);
    m_result = combine(subType, m_inputs);
    return 0;
}

Vector VectorMath::combine(unsigned short subType, const std::vector<Vector>& inputs)
{
    Vector result;
    if (inputs.empty())
        return result;
    auto it = inputs.cbegin();
    if (subType == SUBTRACTION)
        result = *it++;
    for (; it != inputs.cend(); ++it) {
        if (subType == SUBTRACTION)
            result -= *it;
        else
            result += *it;
    }
    return result;
}

void VectorMath::customWrite()
{
    m_slotO1->setVector(m_result);
}
