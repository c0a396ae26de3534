/*
 * Sends a set point to the robot's power output and reports the measured current. The read pass
 * keeps the input as an integer member, which the write pass hands to the robot before it asks for
 * the current.
 */
#include "poweroutput.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"
#include "robotio.h"
#include "truncation.h"

#include <QObject>

PowerOutput::PowerOutput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotSetPoint(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotCurrent(valueSlot(this, SlotPosition_t::RIGHT, 0))
{}

NodeDescriptor PowerOutput::descriptor()
{
    static const NodeDescriptor type = BlockType(56, QObject::tr("PowerOutput"))
                                           .subType(QObject::tr("Power output"), QStringLiteral("poweroutput.png"))
                                           .input(QObject::tr("set point"))
                                           .output(QObject::tr("current [A]"))
                                           .build();
    return type;
}

void PowerOutput::customRead()
{
    // Holding the value as an int means the robot gets whole numbers only, although its interface
    // takes a float.
    m_setPoint = truncateToInt(m_slotSetPoint->getFloat());
}

void PowerOutput::customWrite()
{
    RobotIo* io = RobotIo::instance();
    if (io)
        io->setPowerOutput(float(m_setPoint));
    // Without an installed RobotIo the output is set to 0 and does not keep an old current.
    m_slotCurrent->setValue(io ? io->powerOutputCurrent() : 0.0f);
}
