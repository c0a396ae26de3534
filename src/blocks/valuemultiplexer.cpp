#include "valuemultiplexer.h"

#include "blocktype.h"
#include "channelselection.h"
#include "nodes/maintypes.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/valueslot.h"
#include "sheet/state.h"

#include <QMutexLocker>
#include <QObject>

#include <algorithm>

ValueMultiplexer::ValueMultiplexer(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotI1(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotSelect(valueSlot(this, SlotPosition_t::LEFT, 1))
{
    customReset();
}

NodeDescriptor ValueMultiplexer::descriptor()
{
    static const NodeDescriptor type = BlockType(MainType::ValueMultiplexer, QObject::tr("Logic"))
                                           .subType(QObject::tr("Value-Multiplexer"), QStringLiteral("multiplexer.png"))
                                           .input(BlockType::inputChannel(1))
                                           //: Input channel
                                           .input(QObject::tr("Select"))
                                           .output(BlockType::outputChannel(1))
                                           .output(BlockType::outputChannel(2))
                                           .build();
    return type;
}

unsigned ValueMultiplexer::setNumOutputs(unsigned count)
{
    // The cycle holds the program's block list for its whole walk, so no output is added or
    // removed while a cycle writes the outputs.
    QMutexLocker cycleLocker(program() ? program()->nodeListMutex() : nullptr);
    return setNumSlots(SlotPosition_t::RIGHT, std::clamp(count, MINCHANNELS, MAXCHANNELS));
}

void ValueMultiplexer::customReset()
{
    m_value = 0;
    m_select = 0;
}

void ValueMultiplexer::customRead()
{
    m_value = m_slotI1->getFloat();
    m_select = m_slotSelect->getFloat();
}

// Stateless: every output is written in every cycle, the chosen one with the input.
void ValueMultiplexer::customWrite()
{
    QMutexLocker locker(nodeMutex());
    const unsigned chosen = selectedChannel(m_select, numOutputs());
    for (unsigned i = 0; Slot* slot = getSlot(SlotPosition_t::RIGHT, i); ++i)
        slot->toValueSlot()->setValue(i == chosen ? m_value : 0.0f);
}
