/*
 * Passes the reset input on to the robot library in the read step and fetches the encoder's
 * velocity and position in the write step. The block keeps no values of its own between cycles.
 */
#include "encoderinput.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"
#include "robotio.h"

#include <QObject>

EncoderInput::EncoderInput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotReset(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotVelocity(valueSlot(this, SlotPosition_t::RIGHT, 0)),
      m_slotPosition(valueSlot(this, SlotPosition_t::RIGHT, 1))
{}

NodeDescriptor EncoderInput::descriptor()
{
    static const NodeDescriptor type = BlockType(62, QObject::tr("EncoderInput"))
                                           .subType(QObject::tr("Encoder input"), QStringLiteral("encoderinput.png"))
                                           .input(QObject::tr("reset position"))
                                           .output(QObject::tr("velocity [ticks/s]"))
                                           .output(QObject::tr("position [ticks]"))
                                           .build();
    return type;
}

void EncoderInput::customRead()
{
    // The level is handed over in each cycle, low as well as high, so the library also learns when
    // the reset input is released.
    if (RobotIo* io = RobotIo::instance())
        io->resetEncoderInputPosition(m_slotReset->getBool());
}

void EncoderInput::customWrite()
{
    // Both start at 0, so the outputs are defined when there is no robot library to fill them.
    int velocity = 0, position = 0;
    if (RobotIo* io = RobotIo::instance())
        io->encoderInput(&velocity, &position);
    m_slotVelocity->setValue(float(velocity));
    m_slotPosition->setValue(float(position));
}
