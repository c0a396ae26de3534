/*
 * Flattens the inputs of a block list into one array plus a table of offsets, so that a block's
 * entries are found by its index alone. rebuild fills both and notes the wiring generation and
 * list version it worked from; isCurrent compares these two numbers to tell whether the plan still
 * holds.
 */
#include "readplan.h"

#include "nodes/netdock.h"
#include "nodes/node/node.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/valueslot.h"

#include <QMutexLocker>

bool ReadPlan::isCurrent(unsigned listVersion) const
{
    return m_built && m_listVersion == listVersion && m_wiring == NetDock::wiringGeneration();
}

void ReadPlan::rebuild(const QList<Node*>& nodes, unsigned listVersion)
{
    // Taken before the slots are walked: should the generation move on meanwhile, the plan keeps
    // the older number and isCurrent rejects it.
    m_wiring = NetDock::wiringGeneration();
    m_listVersion = listVersion;
    m_inputs.clear();
    m_first.clear();
    m_first.reserve(std::size_t(nodes.size()) + 1);
    for (Node* node : nodes) {
        m_first.push_back(std::uint32_t(m_inputs.size()));
        addInputsOf(node);
    }
    // Closes the last block's range. Blocks with 2, 0 and 3 inputs give 0, 2, 2, 5, so the second
    // block's span is empty.
    m_first.push_back(std::uint32_t(m_inputs.size()));
    m_built = true;
}

void ReadPlan::clear()
{
    m_inputs.clear();
    m_first.clear();
    m_built = false;
}

// The same slots, sources, defaults and scaling as the slots' own reads would use. The node mutex keeps the
// slots' descriptors still while a dialog lays the block out again.
void ReadPlan::addInputsOf(Node* node)
{
    QMutexLocker locker(node->nodeMutex());
    for (const auto& slot : node->slotList()) {
        ValueSlot* value = slot->toValueSlot();
        if (!value) {
            m_inputs.push_back({nullptr, slot.get(), nullptr, 0.0f});
            continue;
        }
        if (value->isOutput())
            continue;
        Slot* source = value->sourceSlot();
        NodeInput input{value, value, source ? source->toValueSlot() : nullptr, value->getDescriptor().defaultValue};
        input.function = value->getScaleFunction();
        for (unsigned p = 0; p < 4; ++p)
            input.params[p] = value->getParameter(p);
        m_inputs.push_back(input);
    }
}
