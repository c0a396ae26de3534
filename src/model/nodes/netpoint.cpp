/*
 * Handles the points where lines of a net meet: places them on the grid, takes them out again and
 * judges whether another net may join there. Moving a point drags the attached line ends along,
 * and removing one that joins two lines merges these into one. The verdict on a joining net is
 * stored by setAccept, and paint shows it in colour while the point is selected.
 */
#include "netpoint.h"

#include "core/geometry.h"
#include "core/tesview.h"
#include "nodes/net.h"
#include "nodes/netline.h"
#include "sheet/statebase.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPainter>

NetPoint::NetPoint(StateBase* sheet, QGraphicsScene* canvas, Net* net)
    : NetDock(NetDock_t::NETPOINT), m_net(net), m_id(net->generateNetPointId()), m_sheet(sheet)
{
    init(canvas);
}

NetPoint::NetPoint(StateBase* sheet, QGraphicsScene* canvas, Net* net, unsigned id)
    : NetDock(NetDock_t::NETPOINT), m_net(net), m_id(id), m_sheet(sheet)
{
    init(canvas);
}

void NetPoint::init(QGraphicsScene* canvas)
{
    // Nine pixels from -4 to 4 put the middle one on the item's origin, so pos() is the centre.
    setRect(-4, -4, 9, 9);
    setZValue(TesView::NETPOINTZ);
    setPen(QPen(Qt::black, 1));
    setFlag(QGraphicsItem::ItemIsSelectable);
    hide();
    canvas->addItem(this);
}

NetPoint::~NetPoint()
{
    if (m_sheet)
        m_sheet->destroyed(this);
}

void NetPoint::movePoint(const QPoint& point)
{
    const QPoint p = getNearestGridPoint(point, TesView::GRIDSPACE, false);
    if (p != pos()) {
        setPos(p);
        for (NetLine* line : lines())
            line->movePoint(p, this);
    }
    if (m_net)
        m_net->setEdited();
}

bool NetPoint::remove()
{
    // Merging needs exactly two lines; with any other number the net does the removal.
    if (numLines() != 2) {
        m_net->removePartial(this, nullptr);
        return true;
    }
    NetLine* first = lines().at(0);
    NetLine* second = lines().at(1);
    // With lines A-P and P-B, the second is redocked from P to A and becomes A-B. The first is
    // detached from both docks and the net before it is deleted.
    NetDock* end = first->getOppositeEnd(this);
    if (!end)
        return false;
    second->redock(this, end);
    end->removeLine(first);
    removeLine(first);
    removeLine(second);
    m_net->removeLine(first);
    delete first;
    m_net->removePoint(this);
    return true;
}

bool NetPoint::allowsConnection(const Net* net)
{
    // The tests run in order and the first one that fails supplies the message; a null net passes
    // without setting one.
    auto deny = [this](const char* reason) {
        setConnectionDenyMessage(QCoreApplication::translate("NetPoint", reason));
        return false;
    };
    if (!net)
        return true;
    if (net == m_net)
        return deny(QT_TRANSLATE_NOOP("NetPoint", "Loop."));
    if (net->getType() != m_net->getType())
        return deny(QT_TRANSLATE_NOOP("NetPoint", "Incompatible datatypes."));
    if (net->numOutputSlots() > 0 && m_net->isA(NetDock_t::DATASLOT))
        return deny(QT_TRANSLATE_NOOP("NetPoint", "Only one output per net."));
    if (m_net->isA(NetDock_t::TRANSITIONSLOT)) {
        bool shared = false;
        for (Slot* s : net->getInputSlots())
            shared = shared || m_net->getInputSlots().contains(s);
        for (Slot* s : net->getOutputSlots())
            shared = shared || m_net->getOutputSlots().contains(s);
        if (shared)
            return deny(
                QT_TRANSLATE_NOOP("NetPoint", "The new net connects to slots already connected to this netpoint."));
    }
    setConnectionAllowMessage(QCoreApplication::translate("NetPoint", "Netpoint and net can be connected."));
    return true;
}

void NetPoint::setAccept(Net* net)
{
    m_accept = net ? allowsConnection(net) : true;
    update();
}

void NetPoint::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Fewer than three lines make a corner or loose end, drawn white; from three on it is a
    // junction, drawn black.
    QColor fill = numLines() < 3 ? Qt::white : Qt::black;
    if (isSelected())
        fill = m_accept ? Qt::green : Qt::red;
    painter->setPen(pen());
    painter->setBrush(fill);
    painter->drawEllipse(rect());
}
