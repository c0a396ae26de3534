/*
 * Builds, joins, cuts and deletes the wiring of one net. Drawing goes through setOuterPoint and
 * add, which share m_openLine, the line that has no end dock yet. Cutting recurses back and forth
 * between the removePartial overloads for a line and for a dock, until it meets a slot or a point
 * where other lines still meet. A line is recorded both in m_lines and in the docks at its ends,
 * so the two records have to change together. Lines and points are deleted here, while slots are
 * only referred to.
 */
#include "net.h"

#include "core/geometry.h"
#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "nodes/slots/slot.h"
#include "sheet/statebase.h"

#include <cassert>

Net::Net(QGraphicsScene* canvas, StateBase* sheet) : m_canvas(canvas), m_sheet(sheet) {}

Net::~Net()
{
    removeCanvasItems();
}

// Returns null so that a caller can drop its pointer in the same statement, as load does when
// reading fails.
Net* Net::cleanup(Net* net)
{
    delete net;
    return nullptr;
}

// Numbers the points afresh in list order: three points get 1, 2 and 3, and the next new one gets
// 4.
void Net::resetNetPointIds()
{
    m_nextPointId = 1;
    for (NetPoint* p : m_points)
        p->setId(generateNetPointId());
}

bool Net::hasConnection(NetDock* dock) const
{
    for (Slot* s : m_inputs + m_outputs) {
        if (static_cast<NetDock*>(s) == dock)
            return true;
    }
    for (NetPoint* p : m_points) {
        if (static_cast<NetDock*>(p) == dock)
            return true;
    }
    return false;
}

NetPoint* Net::findNetPoint(unsigned id) const
{
    for (NetPoint* p : m_points) {
        if (p->id() == id)
            return p;
    }
    return nullptr;
}

// The first output speaks for the whole net, then the first input. A net without slots yields 0,
// so isA() is false for it with any nonzero kind.
NetDock_t::netdock_t Net::getType() const
{
    if (!m_outputs.isEmpty())
        return m_outputs.first()->getType();
    if (!m_inputs.isEmpty())
        return m_inputs.first()->getType();
    return NetDock_t::netdock_t(0);
}

// Only docks count, so the free end of an open line lies outside the result; a net without docks
// gives a null rectangle.
QRect Net::rect() const
{
    QRect r;
    for (Slot* s : m_outputs)
        expandRect(&r, s->getPoint());
    for (Slot* s : m_inputs)
        expandRect(&r, s->getPoint());
    for (NetPoint* p : m_points)
        expandRect(&r, p->pos());
    return r;
}

void Net::setEdited()
{
    if (m_sheet)
        m_sheet->setEdited();
}

void Net::addPoint(NetPoint* point)
{
    point->setNet(this);
    m_points.append(point);
    // A point may bring its own id from a file or another net. With id 7 and a counter at 3, the
    // counter goes to 8, so later ids cannot repeat it.
    if (m_nextPointId <= point->id())
        m_nextPointId = point->id() + 1;
    setEdited();
}

void Net::addLine(NetLine* line)
{
    line->setNet(this);
    m_lines.append(line);
    setEdited();
}

// Only takes the line off the net's books: the line is not deleted and its docks still list it.
void Net::removeLine(NetLine* line)
{
    m_lines.removeOne(line);
    if (m_openLine == line)
        m_openLine = nullptr;
    setEdited();
}

void Net::removePoint(NetPoint* point)
{
    m_points.removeOne(point);
    setEdited();
}

void Net::appendSlot(Slot* slot)
{
    (slot->hasDir(IoDir_t::INPUT) ? m_inputs : m_outputs).append(slot);
    NetDock::wiringChanged();
}

void Net::removeOutputSlot(Slot* slot)
{
    m_outputs.removeOne(slot);
    NetDock::wiringChanged();
}

void Net::removeSlot(Slot* slot)
{
    if (slot->hasDir(IoDir_t::INPUT))
        removeInputSlot(slot);
    else
        removeOutputSlot(slot);
}

// ---- drawing -----------------------------------------------------------------------------

void Net::setOuterPoint(NetDock* dock)
{
    // The first call starts a line at the dock and leaves it open; the next call ends that line at
    // its dock.
    if (m_openLine) {
        m_openLine->setEndDock(dock);
        m_openLine->movePoint(dock->getPoint(), dock);
        dock->addLine(m_openLine);
        m_openLine = nullptr;
    } else {
        m_openLine = new NetLine(m_sheet, m_canvas, this);
        m_lines.append(m_openLine);
        m_openLine->setStart(dock);
        m_openLine->show();
        dock->addLine(m_openLine);
    }
    if (dock->isA(NetDock_t::SLOT))
        appendSlot(static_cast<Slot*>(dock));
    // Slots are told only once the line is closed, since a half-drawn line joins nothing yet.
    if (!m_openLine)
        postNetUpdate();
    setEdited();
}

// Sets a corner while drawing: the open line ends at a new point and a fresh open line starts
// there. Without an open line nothing happens.
void Net::add(const QPoint& position)
{
    if (!m_openLine)
        return;
    NetPoint* point = new NetPoint(m_sheet, m_canvas, this);
    m_points.append(point);
    point->addLine(m_openLine);
    point->movePoint(position);
    point->show();
    m_openLine->setEndDock(point);
    // The end is read back from the point, which has to be moved first, so line and point meet.
    m_openLine->movePoint(point->getPoint(), point);

    m_openLine = new NetLine(m_sheet, m_canvas, this);
    m_lines.append(m_openLine);
    point->addLine(m_openLine);
    m_openLine->setStart(point);
    m_openLine->show();
    setEdited();
}

// Compares blocks, not slots, so two different slots of one block collide as well. A net that
// already has a net point reports no collision.
bool Net::isConnectionCollision(Slot* slot) const
{
    if (!m_points.isEmpty())
        return false;
    for (Slot* s : m_inputs + m_outputs) {
        if (s->getNode() == slot->getNode())
            return true;
    }
    return false;
}

// Takes over everything the other net holds. The other net must not be this one, since its lists
// are cleared after copying; its object stays with the caller.
void Net::merge(Net* other, NetPoint* at)
{
    at->setRedraw();
    for (NetPoint* p : other->m_points) {
        p->setNet(this);
        // Point ids are unique only within a net. If the counter here stands at 4, incoming points
        // 1 and 2 become 4 and 5.
        p->setId(generateNetPointId());
    }
    for (NetLine* l : other->m_lines)
        l->setNet(this);
    m_points += other->m_points;
    m_lines += other->m_lines;
    m_inputs += other->m_inputs;
    m_outputs += other->m_outputs;
    // The destructor deletes what is in these lists, so they must be empty before the other net is
    // deleted.
    other->m_points.clear();
    other->m_lines.clear();
    other->m_inputs.clear();
    other->m_outputs.clear();
    other->m_openLine = nullptr;
    NetDock::wiringChanged();
    postNetUpdate();
    setEdited();
}

// ---- cutting -----------------------------------------------------------------------------

void Net::reparent(NetLine* line, Net* target, NetDock* from)
{
    Net* source = line->getNet();
    source->removeLine(line);
    target->addLine(line);
    for (NetDock* end : {line->startDock(), line->endDock()}) {
        if (!end || end == from)
            continue;
        if (end->isA(NetDock_t::NETPOINT)) {
            NetPoint* point = static_cast<NetPoint*>(end);
            source->removePoint(point);
            target->addPoint(point);
            for (NetLine* other : point->lines()) {
                if (other != line)
                    reparent(other, target, point);
            }
        } else {
            assert(end->isA(NetDock_t::SLOT));
            Slot* slot = static_cast<Slot*>(end);
            source->removeSlot(slot);
            target->appendSlot(slot);
        }
    }
}

void Net::dissolveIfStraight(NetPoint* point)
{
    if (point->numLines() == 2 && point->lines().at(0)->isParallelTo(point->lines().at(1))) {
        if (point->remove())
            delete point;
    }
}

void Net::removePartial(NetDock* dock, NetLine* via)
{
    const bool isPoint = dock->isA(NetDock_t::NETPOINT);
    // The count still includes via. A point with two lines would be left as a dead end, so its
    // other branch goes too; one with three keeps the remaining two. A null via demands that dock
    // is a net point, and leaves deleting it to the caller.
    if ((isPoint && dock->numLines() <= 2) || !via) {
        NetPoint* point = static_cast<NetPoint*>(dock);
        // A copy, because each removal below takes a line out of the point's own list.
        const QList<NetLine*> others = point->lines();
        for (NetLine* l : others) {
            if (l != via)
                removePartial(l, point);
        }
        removePoint(point);
        if (via) {
            point->removeLine(via);
            delete point;
        }
    } else {
        // The line via is still in m_lines here, as its caller deletes it later; that is why
        // hasLineAt has to leave it out.
        dock->removeLine(via);
        if (isPoint)
            dissolveIfStraight(static_cast<NetPoint*>(dock));
        else if (dock->isA(NetDock_t::SLOT) && !hasLineAt(dock, via))
            removeSlot(static_cast<Slot*>(dock));
    }
    m_openLine = nullptr;
    setEdited();
}

// An output slot may start several lines of one net; it stays in the net while one of them is left, so
// cutting the line to one input keeps the wiring to the others.
bool Net::hasLineAt(const NetDock* dock, const NetLine* except) const
{
    for (const NetLine* l : m_lines) {
        if (l != except && (l->startDock() == dock || l->endDock() == dock))
            return true;
    }
    return false;
}

// Clears what lies beyond the line first and deletes the line last, because the calls for its ends
// still use it.
void Net::removePartial(NetLine* line, NetDock* from)
{
    for (NetDock* end : {line->startDock(), line->endDock()}) {
        if (end && end != from)
            removePartial(end, line);
    }
    if (from)
        from->removeLine(line);
    m_lines.removeOne(line);
    delete line;
    m_openLine = nullptr;
    setEdited();
}

// Cuts a line chosen by the user's side of the code. Between two points the net falls in two, and
// the part at the line's end is returned as a new net that the caller must keep. Otherwise the
// result is null and the net may end up empty: cutting the single line between two slots removes
// both slots.
Net* Net::removePartial(NetLine* line)
{
    NetDock* start = line->startDock();
    NetDock* end = line->endDock();
    const bool bothPoints = start && end && start->isA(NetDock_t::NETPOINT) && end->isA(NetDock_t::NETPOINT);
    if (!bothPoints) {
        removePartial(line, nullptr);
        postNetUpdate();
        return nullptr;
    }
    NetPoint* startPoint = static_cast<NetPoint*>(start);
    startPoint->removeLine(line);
    // With the start released, reparent finds no dock on that side and moves only the end's half.
    line->releaseStart();
    if (startPoint->numLines() == 2) {
        dissolveIfStraight(startPoint);
    } else if (startPoint->numLines() < 2) {
        if (startPoint->remove())
            delete startPoint;
    }
    Net* split = new Net(m_canvas, m_sheet);
    reparent(line, split, nullptr);
    // The line travels with the split net and is deleted there, which also tidies the point at its
    // end.
    split->removePartial(line, nullptr);
    split->postNetUpdate();
    postNetUpdate();
    return split;
}

void Net::postNetUpdate()
{
    // Loops over copies, so a slot that changes the net's lists during its update does not disturb
    // the loop.
    for (Slot* s : QList<Slot*>(m_outputs))
        s->netUpdate();
    for (Slot* s : QList<Slot*>(m_inputs))
        s->netUpdate();
}

void Net::removeCanvasItems()
{
    // Every slot forgets every line of this net, so no slot keeps a pointer to a deleted line.
    const QList<NetLine*> lines = m_lines;
    // The list is emptied before deleting, because each line's destructor calls the sheet, and the
    // net should not list dying lines by then.
    m_lines.clear();
    m_openLine = nullptr;
    for (NetLine* l : lines) {
        for (NetDock* end : {l->startDock(), l->endDock()}) {
            if (end && end->isA(NetDock_t::SLOT))
                end->removeLine(l);
        }
        delete l;
    }
    const QList<NetPoint*> points = m_points;
    m_points.clear();
    qDeleteAll(points);
}
