/*
 * Links a program block's slots to the robot's gripper through RobotIo. The read pass turns the
 * two inputs into requests, and the write pass turns the reported end positions into 1 or 0.
 * Nothing is stored in between: each pass asks for the RobotIo instance again and copes with null.
 */
#include "gripper.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"
#include "robotio.h"

#include <QObject>

// The slot indices follow the order of the input and output calls in descriptor(), so both must
// change together.
Gripper::Gripper(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotClose(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotEnable(valueSlot(this, SlotPosition_t::LEFT, 1)),
      m_slotOpened(valueSlot(this, SlotPosition_t::RIGHT, 0)),
      m_slotClosed(valueSlot(this, SlotPosition_t::RIGHT, 1))
{}

NodeDescriptor Gripper::descriptor()
{
    static const NodeDescriptor type = BlockType(61, QObject::tr("Gripper"))
                                           .subType(QObject::tr("Gripper"), QStringLiteral("gripper.png"))
                                           .input(QObject::tr("close"))
                                           .input(QObject::tr("enable"))
                                           .output(QObject::tr("opened"))
                                           .output(QObject::tr("closed"))
                                           .build();
    return type;
}

// The requests go out in every cycle, from the read pass.
void Gripper::customRead()
{
    if (RobotIo* io = RobotIo::instance()) {
        io->setGripperClosed(m_slotClose->getBool());
        io->setGripperEnabled(m_slotEnable->getBool());
    }
}

void Gripper::customWrite()
{
    // Without a RobotIo instance both outputs drop to 0 instead of keeping their last value.
    RobotIo* io = RobotIo::instance();
    m_slotOpened->setValue(io && io->isGripperOpened() ? 1.0f : 0.0f);
    m_slotClosed->setValue(io && io->isGripperClosed() ? 1.0f : 0.0f);
}
