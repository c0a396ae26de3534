/*
 * Reads one digital input in the read step, keeps it in m_state and puts it on the output slot as
 * 0 or 1 in the write step.
 */
#include "digitalinput.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"
#include "robotio.h"

#include <QObject>

DigitalInput::DigitalInput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : ChannelBlock(program, canvas, id, descriptor() + subType, QStringLiteral("input"),
                   {QStringLiteral("digitalinput.png"), QStringLiteral("digitalinput_empty.png")}),
      m_slotState(valueSlot(this, SlotPosition_t::RIGHT, 0))
{}

NodeDescriptor DigitalInput::descriptor()
{
    static const NodeDescriptor type = BlockType(32, QObject::tr("DigitalInput"))
                                           .subType(QObject::tr("Digital input"), QStringLiteral("digitalinput.png"))
                                           .output(QObject::tr("input"))
                                           .build();
    return type;
}

QStringList DigitalInput::choices()
{
    const RobotIo* io = RobotIo::instance();
    // Without a robot library the count is 0, which leaves " --- " as the only entry.
    return ChannelBlock::choices(tr("DI %1"), io ? io->numDigitalInput() : 0);
}

void DigitalInput::customRead()
{
    const unsigned k = channel();
    const RobotIo* io = RobotIo::instance();
    // The test for 0 comes first, since index 0 has no channel k - 1 to name. Index 4 asks for
    // "DI3".
    m_state = k != 0 && io && io->digitalInput(channelName("DI", k).constData()) ? 1 : 0;
}

void DigitalInput::customWrite()
{
    m_slotState->setValue(m_state ? 1.0f : 0.0f);
}
