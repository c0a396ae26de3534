/*
 * Copies one entry of the process-wide table to the block's output. The entry number and the value
 * are both fetched in customWrite(), so the output follows a changed choice as well as a newly
 * stored value.
 */
#include "globalvariable_out.h"

#include "blocktype.h"
#include "core/globalvalues.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

GlobalVariable_Out::GlobalVariable_Out(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : GlobalVariable(program, canvas, id, descriptor() + subType, QStringLiteral("globalvariable_out.png")),
      m_slot(valueSlot(this, SlotPosition_t::RIGHT, 0))
{}

NodeDescriptor GlobalVariable_Out::descriptor()
{
    static const NodeDescriptor type = BlockType(55, QObject::tr("Global Out"))
                                           .subType(QObject::tr("Global Out"), QStringLiteral("globalvariable_out.png"))
                                           .output(QObject::tr("value"))
                                           .build();
    return type;
}

void GlobalVariable_Out::customWrite()
{
    // The block keeps no copy: what goes out is what the table holds at this moment.
    m_slot->setValue(GlobalValues::value(current()));
}
