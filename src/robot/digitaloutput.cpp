/*
 * Takes the level from the input slot in the read step and sends it to the chosen robot output in
 * the write step, with m_level carrying it between the two.
 */
#include "digitaloutput.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"
#include "robotio.h"

#include <QObject>

DigitalOutput::DigitalOutput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : ChannelBlock(program, canvas, id, descriptor() + subType, QStringLiteral("output"),
                   {QStringLiteral("digitaloutput.png"), QStringLiteral("digitaloutput_empty.png")}),
      m_slotLevel(valueSlot(this, SlotPosition_t::LEFT, 0))
{}

NodeDescriptor DigitalOutput::descriptor()
{
    static const NodeDescriptor type = BlockType(34, QObject::tr("DigitalOutput"))
                                           .subType(QObject::tr("Digital output"), QStringLiteral("digitaloutput.png"))
                                           .input(QObject::tr("output"))
                                           .build();
    return type;
}

QStringList DigitalOutput::choices()
{
    const RobotIo* io = RobotIo::instance();
    return ChannelBlock::choices(tr("DO %1"), io ? io->numDigitalOutput() : 0);
}

void DigitalOutput::customRead()
{
    m_level = m_slotLevel->getBool();
}

// Sent in every cycle, changed or not.
void DigitalOutput::customWrite()
{
    // Read once, so the index tested against 0 is the one used for the name, even if the GUI
    // thread changes the channel meanwhile. Index 1 sets "DO0"; with none chosen nothing is sent.
    const unsigned k = channel();
    RobotIo* io = RobotIo::instance();
    if (k != 0 && io)
        io->setDigitalOutput(channelName("DO", k).constData(), m_level);
}
