/*
 * Passes a pose between the block's slots and the robot's odometry. The read pass may overwrite
 * the odometry from the inputs, and the write pass fetches whatever the robot then reports. The
 * block keeps no pose of its own, so the outputs come from the robot and not from the inputs
 * directly.
 */
#include "odometry.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"
#include "robotio.h"

#include <QObject>

// The slot numbers follow the order of the inputs and outputs in descriptor(); a change to one
// order needs the same change here.
Odometry::Odometry(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotX(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotY(valueSlot(this, SlotPosition_t::LEFT, 1)),
      m_slotPhi(valueSlot(this, SlotPosition_t::LEFT, 2)),
      m_slotSet(valueSlot(this, SlotPosition_t::LEFT, 3)),
      m_slotOutX(valueSlot(this, SlotPosition_t::RIGHT, 0)),
      m_slotOutY(valueSlot(this, SlotPosition_t::RIGHT, 1)),
      m_slotOutPhi(valueSlot(this, SlotPosition_t::RIGHT, 2))
{}

NodeDescriptor Odometry::descriptor()
{
    static const NodeDescriptor type = BlockType(63, QObject::tr("Odometry"))
                                           .subType(QObject::tr("Odometry"), QStringLiteral("odometry.png"))
                                           .input(QObject::tr("x [mm]"))
                                           .input(QObject::tr("y [mm]"))
                                           .input(QObject::tr("phi [deg]"))
                                           .input(QObject::tr("set"))
                                           .output(QObject::tr("x [mm]"))
                                           .output(QObject::tr("y [mm]"))
                                           .output(QObject::tr("phi [deg]"))
                                           .build();
    return type;
}

// While "set" stays true the odometry is set in every cycle, to that cycle's inputs.
void Odometry::customRead()
{
    RobotIo* io = RobotIo::instance();
    // The pointer is tested first, so without an installed RobotIo the inputs are not looked at.
    if (io && m_slotSet->getBool())
        io->setOdometry(m_slotX->getFloat(), m_slotY->getFloat(), m_slotPhi->getFloat());
}

void Odometry::customWrite()
{
    // These zeros are what the outputs show when no RobotIo is installed, instead of the previous
    // cycle's pose.
    float x = 0, y = 0, phi = 0;
    if (RobotIo* io = RobotIo::instance())
        io->getOdometry(&x, &y, &phi);
    m_slotOutX->setValue(x);
    m_slotOutY->setValue(y);
    m_slotOutPhi->setValue(phi);
}
