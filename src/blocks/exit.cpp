/*
 * Turns a true input into a non-zero result of customStep() that tells which exit was taken; a
 * false input gives 0.
 */
#include "exit.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

Exit::Exit(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType), m_slotX(valueSlot(this, SlotPosition_t::LEFT, 0))
{}

NodeDescriptor Exit::descriptor()
{
    // The lambda lets the name pattern be translated once and filled in three times.
    static const NodeDescriptor type = [] {
        //: Ausgang %1
        const QString exitName = QObject::tr("Exit %1");
        //: Ausgang
        return BlockType(8, QObject::tr("Exit"))
            .subType(exitName.arg(QLatin1Char('A')), QStringLiteral("exit_a.png"))
            .subType(exitName.arg(QLatin1Char('B')), QStringLiteral("exit_b.png"))
            .subType(exitName.arg(QLatin1Char('C')), QStringLiteral("exit_c.png"))
            .input(QObject::tr("x"))
            .build();
    }();
    return type;
}

void Exit::customRead()
{
    m_input = m_slotX->getBool();
}

// The exit code is the sub-type counted from 1; the node keeps its sub-type within the three.
int Exit::customStep()
{
    // The 1 is added because 0 already stands for no exit: A gives 1, B 2 and C 3.
    return m_input ? int(getDescriptor().getSubType()) + 1 : 0;
}
