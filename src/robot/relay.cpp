/*
 * Drives the relay chosen through the channel block's number from a boolean input. The read pass
 * stores the level and the write pass sends it under the relay's name.
 */
#include "relay.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"
#include "robotio.h"

#include <QObject>

Relay::Relay(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : ChannelBlock(program, canvas, id, descriptor() + subType, QStringLiteral("output"),
                   {QStringLiteral("relay.png"), QStringLiteral("relay_empty.png")}),
      m_slotLevel(valueSlot(this, SlotPosition_t::LEFT, 0))
{}

NodeDescriptor Relay::descriptor()
{
    static const NodeDescriptor type = BlockType(44, QObject::tr("Relay"))
                                           .subType(QObject::tr("Relay"), QStringLiteral("relay.png"))
                                           .input(QObject::tr("Relay"))
                                           .build();
    return type;
}

QStringList Relay::choices()
{
    return ChannelBlock::choices(tr("Rel %1"), RELAYS);
}

void Relay::customRead()
{
    m_level = m_slotLevel->getBool();
}

// Sent in every cycle, changed or not.
void Relay::customWrite()
{
    // The channel is fetched once, so the test for 0 (none) and the name use the same number even
    // if the GUI thread changes it meanwhile.
    const unsigned k = channel();
    RobotIo* io = RobotIo::instance();
    // The temporary name lives until the call returns, so the pointer is valid only during it.
    if (k != 0 && io)
        io->setDigitalOutput(channelName("R", k).constData(), m_level);
}
