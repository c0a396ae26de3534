/*
 * Sends the first transition of a flow-control program by firing the element's right-hand output
 * when it is started. The first descriptor() call also registers Start_create under key 0, where
 * ChartNode::create looks it up.
 */
#include "start.h"

#include "nodes/maintypes.h"
#include "nodes/slots/slot.h"

Start::Start(StateChart* chart, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : ChartNode(chart, canvas, id, descriptor() + subType)
{}

NodeDescriptor Start::descriptor()
{
    static const NodeDescriptor type = [] {
        NodeDescriptor d = ChartNode::descriptor();
        d.setMainName(tr("Start"));
        d.setMainType(MainType::Start);
        d.setHelp(QStringLiteral("start.html"));
        d.addSubType(tr("Start"), QStringLiteral("startnode.png"));
        d.addTransitionSlot(QStringLiteral("S"), IoDir_t::OUTPUT, SlotPosition_t::RIGHT, false);
        ChartNode::createFunctions().insert(0, Start_create);
        return d;
    }();
    return type;
}

ChartNode* Start_create(StateChart* chart, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id)
{
    return new Start(chart, canvas, d.getSubType(), id);
}

void Start::customStart()
{
    // No exit code goes along: a program block compares its sender's output index only when it is
    // given data.
    if (Slot* out = getSlot(SlotPosition_t::RIGHT, 0))
        out->callInputSlots(nullptr);
}
