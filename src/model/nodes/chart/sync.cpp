/*
 * Joins several flow-control branches into one. A transition arriving at the left slot makes
 * asyncDataExchange count the connected elements that still run, and the sub-type decides from
 * that count whether the right slot fires. No running state is stored here: running() asks the
 * feeding elements, through other Sync elements too.
 */
#include "sync.h"

#include "nodes/maintypes.h"
#include "nodes/slots/slot.h"

#include <algorithm>

Sync::Sync(StateChart* chart, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : ChartNode(chart, canvas, id, descriptor() + subType)
{}

NodeDescriptor Sync::descriptor()
{
    static const NodeDescriptor type = [] {
        NodeDescriptor d = ChartNode::descriptor();
        d.setMainName(tr("Sync"));
        d.setMainType(MainType::Sync);
        d.setHelp(QStringLiteral("sync.html"));
        //: Synchronisation Und
        d.addSubType(tr("Synchronize And"), QStringLiteral("sync_and.png"));
        //: Synchronisation Oder
        d.addSubType(tr("Synchronize Or"), QStringLiteral("sync_or.png"));
        d.addTransitionSlot(QStringLiteral("x"), IoDir_t::INPUT, SlotPosition_t::LEFT, false);
        d.addTransitionSlot(QStringLiteral("y"), IoDir_t::OUTPUT, SlotPosition_t::RIGHT, false);
        ChartNode::createFunctions().insert(2, Sync_create);
        return d;
    }();
    return type;
}

ChartNode* Sync_create(StateChart* chart, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id)
{
    return new Sync(chart, canvas, d.getSubType(), id);
}

void Sync::asyncDataExchange(void*, Slot* receiver, Slot*)
{
    Slot* x = getSlot(SlotPosition_t::LEFT, 0);
    Slot* y = getSlot(SlotPosition_t::RIGHT, 0);
    if (receiver != x || !y)
        return;
    const QList<Node*> feeding = x->connectedNodes();
    qsizetype runningCount = 0;
    // Holds this element from the start, so a loop of Sync elements leading back here ends instead
    // of recursing forever.
    QSet<const Sync*> asked{this};
    for (Node* node : feeding) {
        // A program block clears its running flag before it fires, so the one whose end arrives
        // here is not counted for that run.
        if (nodeRuns(node, asked))
            ++runningCount;
    }
    const unsigned short kind = getDescriptor().getSubType();
    // With three feeding programs and one still running the count is 1: And waits for 0, while Or
    // goes on because 1 is less than 3.
    if (kind == AND && runningCount == 0) {
        y->callInputSlots(nullptr);
    } else if (kind == OR && runningCount < feeding.size()) {
        // Stops the feeding programs that still run. Done before y fires, since a program that y
        // starts again through a loop would otherwise be stopped at once.
        x->callOutputSlots(nullptr);
        y->callInputSlots(nullptr);
    }
}

bool Sync::running()
{
    QSet<const Sync*> asked;
    return running(asked);
}

bool Sync::running(QSet<const Sync*>& asked)
{
    asked.insert(this);
    Slot* x = getSlot(SlotPosition_t::LEFT, 0);
    if (!x)
        return false;
    const QList<Node*> feeding = x->connectedNodes();
    return std::any_of(feeding.cbegin(), feeding.cend(), [&](Node* node) { return nodeRuns(node, asked); });
}

bool Sync::nodeRuns(Node* node, QSet<const Sync*>& asked)
{
    if (auto* sync = qobject_cast<Sync*>(node))
        return !asked.contains(sync) && sync->running(asked);
    auto* element = qobject_cast<ChartNode*>(node);
    return element && element->running();
}
