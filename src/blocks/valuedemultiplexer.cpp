/*
 * Each cycle works in two steps that meet in m_value: customRead finds the chosen input and keeps
 * its value, customWrite puts it on the output.
 */
#include "valuedemultiplexer.h"

#include "blocktype.h"
#include "channelselection.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/valueslot.h"
#include "sheet/state.h"

#include <QMutexLocker>
#include <QObject>

#include <algorithm>

ValueDemultiplexer::ValueDemultiplexer(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotSelect(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotO1(valueSlot(this, SlotPosition_t::RIGHT, 0))
{
    customReset();
}

NodeDescriptor ValueDemultiplexer::descriptor()
{
    // Built once, at the first call, so the texts keep the language in force then.
    static const NodeDescriptor type =
        BlockType(31, QObject::tr("Logic"))
            .subType(QObject::tr("Value-Demultiplexer"), QStringLiteral("demultiplexer.png"))
            //: Input channel
            .input(QObject::tr("Select"))
            .input(BlockType::inputChannel(1))
            .input(BlockType::inputChannel(2))
            .output(BlockType::outputChannel(1))
            .build();
    return type;
}

unsigned ValueDemultiplexer::setNumInputs(unsigned count)
{
    // As the multiplexer: no input changes while a cycle reads the chosen one.
    QMutexLocker cycleLocker(program() ? program()->nodeListMutex() : nullptr);
    // Select takes one slot beside the channels: a count of 25 is held to 20, asks for 21 slots
    // and, if all are reached, returns 20.
    return setNumSlots(SlotPosition_t::LEFT, std::clamp(count, MINCHANNELS, MAXCHANNELS) + 1) - 1;
}

void ValueDemultiplexer::customReset()
{
    m_value = 0;
    m_selection = 0;
}

void ValueDemultiplexer::customRead()
{
    QMutexLocker locker(nodeMutex());
    m_selection = selectedChannel(m_slotSelect->getFloat(), numInputs());
    // Slot 0 is Select, so selection 0 reads slot 1. A slot that does not exist gives 0.
    Slot* chosen = getSlot(SlotPosition_t::LEFT, m_selection + 1);
    m_value = chosen ? chosen->toValueSlot()->getFloat() : 0.0f;
}

void ValueDemultiplexer::customWrite()
{
    m_slotO1->setValue(m_value);
}
