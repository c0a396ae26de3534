/*
 * Draws one segment of a net and keeps its geometry in step with the docks at its ends. The item's
 * position is the start point and the line itself runs from (0, 0) to the offset of the end, so
 * moving the start means recomputing that offset. Splitting a line turns it into two that meet at
 * a new point. While the user draws, setAccept tests whether another net may join here, keeps the
 * answer and lets paint show it as a colour.
 */
#include "netline.h"

#include "core/geometry.h"
#include "core/tesview.h"
#include "nodes/net.h"
#include "nodes/netdock.h"
#include "nodes/netpoint.h"
#include "sheet/statebase.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

NetLine::NetLine(StateBase* sheet, QGraphicsScene* canvas, Net* net) : m_net(net), m_sheet(sheet)
{
    setZValue(TesView::NETLINEZ);
    setPen(QPen(Qt::black, 1));
    setFlag(QGraphicsItem::ItemIsSelectable);
    // Stays hidden until it has a place; whoever creates the line calls show().
    hide();
    canvas->addItem(this);
}

NetLine::~NetLine()
{
    if (m_sheet)
        m_sheet->destroyed(this);
}

void NetLine::setNet(Net* net)
{
    m_net = net;
    // Inputs that remembered their source through the former net have to look it up again.
    NetDock::wiringChanged();
}

// Null for a dock that is not an end of this line, and also when the other end is still open.
NetDock* NetLine::getOppositeEnd(NetDock* dock) const
{
    if (dock == m_start)
        return m_end;
    if (dock == m_end)
        return m_start;
    return nullptr;
}

QList<NetPoint*> NetLine::netPoints() const
{
    QList<NetPoint*> points;
    for (NetDock* dock : {m_start, m_end}) {
        if (dock && dock->isA(NetDock_t::NETPOINT))
            points.append(static_cast<NetPoint*>(dock));
    }
    return points;
}

QPoint NetLine::startPoint() const
{
    return QPoint(int(pos().x()), int(pos().y()));
}

QPoint NetLine::endPoint() const
{
    return startPoint() + line().p2().toPoint();
}

// Puts the line at the dock with zero length, so the end must be set afterwards.
void NetLine::setStart(NetDock* dock)
{
    m_start = dock;
    const QPoint p = getNearestGridPoint(dock->getPoint(), TesView::GRIDSPACE, false);
    setPos(p);
    setLine(0, 0, 0, 0);
}

void NetLine::movePoint(const QPoint& point, NetDock* dock)
{
    const QPoint p = getNearestGridPoint(point, TesView::GRIDSPACE, false);
    if (dock && dock == m_start) {
        // Read before setPos, because endPoint() is derived from the position. For a line from
        // (10, 10) to (50, 10) whose start moves to (20, 10), the end stays put and the offset
        // becomes (30, 0).
        const QPoint end = endPoint();
        setPos(p);
        setLine(QLineF(QPointF(0, 0), QPointF(end - p)));
    } else {
        // Any dock but the start, null included, moves the end.
        setLine(QLineF(QPointF(0, 0), QPointF(p - startPoint())));
    }
}

// Adds the line to the new dock but does not take it off the old one; the caller does that, as
// addPoint does.
void NetLine::redock(NetDock* from, NetDock* to)
{
    if (from == m_start) {
        m_start = to;
        movePoint(to->getPoint(), to);
    } else {
        m_end = to;
        movePoint(to->getPoint(), to);
    }
    to->addLine(this);
}

// Splits the line at p: a line from A to B becomes A to P, which is this object, and a new line
// from P to B. B has to swap this line for the new one in its list.
NetPoint* NetLine::addPoint(const QPoint& p)
{
    QGraphicsScene* canvas = scene();
    NetPoint* point = new NetPoint(m_sheet, canvas, m_net);
    point->movePoint(p);
    NetDock* oldEnd = m_end;
    if (oldEnd)
        oldEnd->removeLine(this);
    redock(oldEnd, point);

    NetLine* second = new NetLine(m_sheet, canvas, m_net);
    second->m_start = point;
    second->m_end = oldEnd;
    second->setStart(point);
    // Needed after setStart, which has just reset the new line to zero length.
    if (oldEnd)
        second->movePoint(oldEnd->getPoint(), oldEnd);
    point->addLine(second);
    if (oldEnd)
        oldEnd->addLine(second);

    m_net->addLine(second);
    m_net->addPoint(point);
    second->show();
    point->show();
    return point;
}

bool NetLine::isParallelTo(const NetLine* other) const
{
    auto delta = [](const NetLine* l) {
        const QPoint s = l->m_start ? l->m_start->getPoint() : l->startPoint();
        const QPoint e = l->m_end ? l->m_end->getPoint() : l->endPoint();
        return QPoint(s.x() - e.x(), s.y() - e.y());
    };
    const QPoint a = delta(this), b = delta(other);
    // Lines without horizontal extent match only each other, and the same goes for level ones
    // below; this also keeps zero out of the divisor. Otherwise slopes are compared: (10, 5) and
    // (20, 10) both give 0.5.
    if (a.x() == 0 || b.x() == 0)
        return a.x() == 0 && b.x() == 0;
    if (a.y() == 0 || b.y() == 0)
        return a.y() == 0 && b.y() == 0;
    return std::fabs(double(a.y()) / a.x()) == std::fabs(double(b.y()) / b.x());
}

// Tells whether net may be joined to the net of this line. Without a net there is nothing to
// object to, and no message is shown.
bool NetLine::allowsConnection(const Net* net)
{
    auto deny = [this](const char* reason) {
        setConnectionDenyMessage(QCoreApplication::translate("NetLine", reason));
        return false;
    };
    if (!net)
        return true;
    // Joining a net to itself would close a ring, while the walks in Net rely on a tree.
    if (net == m_net)
        return deny(QT_TRANSLATE_NOOP("NetLine", "Loop."));
    // Merging appends the slot lists without looking for duplicates, so a shared slot has to be
    // refused here.
    for (Slot* s : net->getInputSlots()) {
        if (m_net->getInputSlots().contains(s))
            return deny(QT_TRANSLATE_NOOP("NetLine", "Double connection."));
    }
    for (Slot* s : net->getOutputSlots()) {
        if (m_net->getOutputSlots().contains(s))
            return deny(QT_TRANSLATE_NOOP("NetLine", "Double connection."));
    }
    // A data net still accepts a net that has only inputs; nets of other kinds may bring outputs
    // along.
    if (net->numOutputSlots() > 0 && m_net->isA(NetDock_t::DATASLOT))
        return deny(QT_TRANSLATE_NOOP("NetLine", "Only one output per net."));
    setConnectionAllowMessage(QCoreApplication::translate("NetLine", "Nets can be connected."));
    return true;
}

void NetLine::setAccept(Net* net)
{
    // Null ends the test and restores the accepting state.
    m_accept = net ? allowsConnection(net) : true;
    update();
}

void NetLine::setConnectionAllowMessage(const QString& text)
{
    ConnectionMessages::showAllowed(text);
}

void NetLine::setConnectionDenyMessage(const QString& reason)
{
    m_deniedMessage = ConnectionMessages::denied(reason);
    ConnectionMessages::showAllowed(m_deniedMessage);
}

QRectF NetLine::boundingRect() const
{
    // One more than the hit margin, so the box encloses the shape, which reaches 2.5 to either
    // side with a margin of 2.
    const int m = HITMARGIN + 1;
    return QRectF(line().p1(), line().p2()).normalized().adjusted(-m, -m, m, m);
}

// The band of the hit margin on either side of the line, ending square with it.
QPainterPath NetLine::shape() const
{
    const QLineF l = line();
    QPainterPath path;
    // A line of zero length, as setStart leaves it, has no direction to stroke, so a square of 5
    // by 5 takes its place.
    if (l.p1() == l.p2()) {
        path.addRect(
            QRectF(l.p1(), l.p1()).adjusted(-HITMARGIN - 0.5, -HITMARGIN - 0.5, HITMARGIN + 0.5, HITMARGIN + 0.5));
        return path;
    }
    path.moveTo(l.p1());
    path.lineTo(l.p2());
    QPainterPathStroker stroker;
    stroker.setWidth(2 * HITMARGIN + 1);
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(path);
}

void NetLine::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QColor colour = Qt::black;
    // The answer of the last test shows only while the line is selected.
    if (isSelected())
        colour = m_accept ? Qt::green : Qt::red;
    painter->setPen(QPen(colour, 1));
    painter->drawLine(line());
}
