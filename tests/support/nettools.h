#pragma once

#include "nodes/net.h"
#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "nodes/node/node.h"
#include "nodes/slots/slot.h"
#include "sheet/statebase.h"

#include <QList>
#include <QPoint>

// Draws a net as the editor does: start at a dock, corners on free canvas, end at a slot, and
// hands it to the sheet.
inline Net* drawNet(StateBase& sheet, NetDock* from, const QList<QPoint>& corners, Slot* to)
{
    Net* net = new Net(sheet.canvas(), &sheet);
    net->setOuterPoint(from);
    for (const QPoint& p : corners)
        net->add(p);
    net->setOuterPoint(to);
    sheet.addNet(net);
    return net;
}

inline Slot* in(Node* n, unsigned i = 0)
{
    return n->getSlot(SlotPosition_t::LEFT, i);
}
inline Slot* out(Node* n, unsigned i = 0)
{
    return n->getSlot(SlotPosition_t::RIGHT, i);
}

// Every line of every net ends at docks that list it, and every dock lists only live lines.
inline bool netIsConsistent(const Net* net)
{
    for (NetLine* l : net->lines()) {
        for (NetDock* end : {l->startDock(), l->endDock()}) {
            if (!end || !end->lines().contains(l))
                return false;
        }
    }
    for (NetPoint* p : net->points()) {
        if (p->numLines() == 0)
            return false;
        for (NetLine* l : p->lines()) {
            if (!net->lines().contains(l))
                return false;
        }
    }
    for (Slot* s : net->getInputSlots() + net->getOutputSlots()) {
        bool reached = false;
        for (NetLine* l : s->lines())
            reached = reached || net->lines().contains(l);
        if (!reached)
            return false;
    }
    return true;
}
