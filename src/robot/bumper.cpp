/*
 * Polls the robot's bumper in customRead() and shows the result on the output slot in
 * customWrite(), with m_state holding it in between.
 */
#include "bumper.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"
#include "robotio.h"

#include <QObject>

Bumper::Bumper(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType), m_slotBumper(valueSlot(this, SlotPosition_t::RIGHT, 0))
{}

NodeDescriptor Bumper::descriptor()
{
    // Built at the first call and shared by all later ones, which get a copy.
    static const NodeDescriptor type = BlockType(4, QObject::tr("Bumper"))
                                           .subType(QObject::tr("Bumper"), QStringLiteral("bumper.png"))
                                           .output(QObject::tr("Bumper"))
                                           .build();
    return type;
}

void Bumper::customRead()
{
    RobotIo* io = RobotIo::instance();
    // Without a robot library the bumper counts as not touched.
    m_state = io && io->bumper() ? 1 : 0;
}

void Bumper::customWrite()
{
    m_slotBumper->setValue(float(m_state));
}
