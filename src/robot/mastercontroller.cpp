/*
 * Puts the robot's current and battery voltage on two output slots, read afresh from RobotIo in
 * each write pass. The class has no inputs and stores no readings, so it overrides only
 * customWrite.
 */
#include "mastercontroller.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"
#include "robotio.h"

#include <QObject>

MasterController::MasterController(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotCurrent(valueSlot(this, SlotPosition_t::RIGHT, 0)),
      m_slotBattery(valueSlot(this, SlotPosition_t::RIGHT, 1))
{}

NodeDescriptor MasterController::descriptor()
{
    static const NodeDescriptor type = BlockType(36, QObject::tr("Power Management"))
                                           .subType(QObject::tr("Power Management"), QStringLiteral("battery.png"))
                                           .output(QObject::tr("Power consumption in A"))
                                           .output(QObject::tr("Battery in Volt"))
                                           .build();
    return type;
}

void MasterController::customWrite()
{
    RobotIo* io = RobotIo::instance();
    // Without a RobotIo instance both outputs become 0 instead of holding the last reading, so a 0
    // may also mean that there is no robot.
    m_slotCurrent->setValue(io ? io->current() : 0.0f);
    m_slotBattery->setValue(io ? io->voltageBatt1plus2() : 0.0f);
}
