/*
 * Carries the block's one input into the process-wide table. The entry is looked up afresh in
 * customRead(), so a changed choice counts from the next read on; the entry used before is not
 * cleared.
 */
#include "globalvariable_in.h"

#include "blocktype.h"
#include "core/globalvalues.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

GlobalVariable_In::GlobalVariable_In(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : GlobalVariable(program, canvas, id, descriptor() + subType, QStringLiteral("globalvariable_in.png")),
      m_slot(valueSlot(this, SlotPosition_t::LEFT, 0))
{}

NodeDescriptor GlobalVariable_In::descriptor()
{
    static const NodeDescriptor type = BlockType(54, QObject::tr("Global In"))
                                           .subType(QObject::tr("Global In"), QStringLiteral("globalvariable_in.png"))
                                           .input(QObject::tr("value"))
                                           .build();
    return type;
}

void GlobalVariable_In::customRead()
{
    // Stored while reading, so the block needs no customWrite().
    GlobalValues::setValue(current(), m_slot->getFloat());
}
