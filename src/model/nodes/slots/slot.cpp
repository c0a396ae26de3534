/*
 * Implements what node connectors share: creation by kind, placement and painting, walking the
 * nets at their lines, and the lookups used for reading. Data is pulled: an input finds its output
 * through sourceSlot(). Notices are pushed by callInputSlots() and callOutputSlots() to each
 * receiver's nodeCallback(), which hands them to its node. The cached lookups are redone only when
 * NetDock::wiringGeneration() differs from the stored number, so a wiring change that leaves that
 * number alone would leave them stale.
 */
#include "slot.h"

#include "core/pictures.h"
#include "core/tesview.h"
#include "nodes/net.h"
#include "nodes/netline.h"
#include "nodes/node/node.h"
#include "nodes/slots/datatip.h"
#include "nodes/slots/imageslot.h"
#include "nodes/slots/segimageslot.h"
#include "nodes/slots/transitionslot.h"
#include "nodes/slots/valueslot.h"
#include "nodes/slots/vectorslot.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QVarLengthArray>

Slot* Slot::create(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node)
{
    const int dataBits = NetDock_t::SLOT | 4;
    const int transitionBits = NetDock_t::SLOT | 8;
    // All bits of the mask must be set. A plain non-zero test would also accept a kind that shares
    // only the SLOT bits.
    if ((d.kind & dataBits) == dataBits) {
        switch (d.kind) {
        case NetDock_t::VALUESLOT:
            return new ValueSlot(canvas, d, node);
        case NetDock_t::VECTORSLOT:
            return new VectorSlot(canvas, d, node);
        case NetDock_t::IMAGESLOT:
            return new ImageSlot(canvas, d, node);
        case NetDock_t::SEGIMAGESLOT:
            return new SegImageSlot(canvas, d, node);
        default:
            return nullptr;
        }
    }
    if ((d.kind & transitionBits) == transitionBits)
        return new TransitionSlot(canvas, d, node);
    return nullptr;
}

Slot::Slot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node)
    : NetDock(NetDock_t::netdock_t(d.kind)), m_descriptor(d), m_node(node)
{
    setZValue(TesView::SLOTZ);
    // The rectangle starts at (0, 0) in the slot's own coordinates; move() sets the place on the
    // canvas.
    setRect(0, 0, d.rect.width(), d.rect.height());
    setBrush(QBrush(TesView::SLOTCOLOR));
    setPen(Qt::NoPen);
    hide();
    canvas->addItem(this);
}

// Defined here, where Datatip is a complete type, because the unique_ptr member must be able to
// delete it.
Slot::~Slot() = default;

void Slot::loadPictures(const QString& prefix)
{
    // The order must match the SlotState_t values, since paint() uses the state as the index into
    // m_pictures.
    static const char* const suffixes[] = {"_idle.png", "_accept.png", "_reject.png"};
    for (int i = 0; i < 3; ++i)
        m_pictures[i] = picture(prefix + QLatin1String(suffixes[i]));
}

QPoint Slot::getPoint()
{
    return QPoint(int(pos().x()), int(pos().y())) + m_descriptor.connectionOffset;
}

QPoint Slot::getTipPoint()
{
    return QPoint(int(pos().x()), int(pos().y())) + m_descriptor.tipOffset;
}

bool Slot::allowsConnection(const Net* net)
{
    // The net must not be null here; DataSlot and TransitionSlot answer the null case before
    // calling this.
    if (getType() == net->getType()) {
        setConnectionAllowMessage(QCoreApplication::translate("Slot", "Slot and net can be connected."));
        return true;
    }
    setConnectionDenyMessage(QCoreApplication::translate("Slot", "Incompatible datatypes."));
    return false;
}

QString Slot::getTooltipText()
{
    return getName();
}

void Slot::move(const QPoint& nodeOrigin)
{
    // The position is set first because getPoint() and getTipPoint() start from pos(). A node at
    // (100, 50) with a slot rectangle at (-11, 20) puts the slot at (89, 70).
    setPos(nodeOrigin + m_descriptor.rect.topLeft());
    for (NetLine* line : lines())
        line->movePoint(getPoint(), this);
    if (m_datatip)
        m_datatip->move(getTipPoint());
}

void Slot::setState(SlotState_t::slotstate_t state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
}

void Slot::setSelected(bool on)
{
    // The z value is the only record of the selection, and isSelected() reads it back. Setting
    // another z value elsewhere would lose the selected state.
    setZValue(on ? TesView::SLOTSELECTEDZ : TesView::SLOTZ);
    for (NetLine* line : lines())
        line->setZValue(on ? TesView::NETLINESELECTEDZ : TesView::NETLINEZ);
}

bool Slot::isSelected() const
{
    return zValue() == TesView::SLOTSELECTEDZ;
}

// The tip is made the first time it is shown: most programs never show most of their tips.
void Slot::showDatatip(bool on)
{
    if (on && !m_datatip) {
        m_datatip = std::make_unique<Datatip>(scene(), this);
        // A new tip has its anchor at (0, 0), so it needs its place before it is shown; later
        // moves of the slot keep it up to date.
        m_datatip->move(getTipPoint());
    }
    if (on)
        m_datatip->show();
    else if (m_datatip)
        m_datatip->hide();
}

void Slot::updateDatatip()
{
    if (m_datatip)
        m_datatip->update();
}

bool Slot::datatipShown() const
{
    return m_datatip && m_datatip->isVisible();
}

// Calls fn on every input (or output) slot of every net at this slot, over copies of the lists
// so that a receiver may change the net.
template <typename Fn>
void Slot::forEachNetSlot(bool inputs, Fn fn) const
{
    const QList<NetLine*> myLines = lines();
    for (NetLine* line : myLines) {
        const Net* net = line->getNet();
        if (!net)
            continue;
        const QList<Slot*> members = inputs ? net->getInputSlots() : net->getOutputSlots();
        for (Slot* s : members)
            fn(s);
    }
}

// Lines without a net are skipped. A slot with a net that lists it counts as connected to itself.
bool Slot::isConnectedTo(Slot* other) const
{
    for (NetLine* line : lines()) {
        const Net* net = line->getNet();
        if (net && (net->getInputSlots().contains(other) || net->getOutputSlots().contains(other)))
            return true;
    }
    return false;
}

QList<Node*> Slot::connectedNodes() const
{
    QList<Node*> nodes;
    for (NetLine* line : lines()) {
        const Net* net = line->getNet();
        if (!net)
            continue;
        for (const QList<Slot*>* list : {&net->getInputSlots(), &net->getOutputSlots()}) {
            for (Slot* s : *list) {
                // Leaves out the slot's own node and adds any other node once, however many of its
                // slots are reached.
                if (s->getNode() != m_node && !nodes.contains(s->getNode()))
                    nodes.append(s->getNode());
            }
        }
    }
    return nodes;
}

void Slot::callInputSlots(void* data)
{
    // Passes this slot as the sender so the receiving node can tell where the notice came from.
    // Receivers are not filtered for duplicates: one reached over two lines is called twice.
    forEachNetSlot(true, [this, data](Slot* s) { s->nodeCallback(data, this); });
}

void Slot::callOutputSlots(void* data)
{
    forEachNetSlot(false, [this, data](Slot* s) { s->nodeCallback(data, this); });
}

void Slot::nodeCallback(void* data, Slot* sender)
{
    m_node->asyncDataExchange(data, this, sender);
}

void Slot::netUpdate()
{
    m_node->netUpdate(this);
}

void Slot::detachNet(Net* net)
{
    for (NetLine* line : lines()) {
        if (line->getNet() == net) {
            removeLine(line);
            // Stops right after the removal, since the list being walked may have changed; one
            // call removes at most one line.
            return;
        }
    }
}

Slot* Slot::sourceSlot() const
{
    if (lines().isEmpty())
        return nullptr;
    const Net* net = lines().first()->getNet();
    if (!net || net->getOutputSlots().isEmpty())
        return nullptr;
    return net->getOutputSlots().first();
}

int Slot::readingInputs() const
{
    QVarLengthArray<const Slot*, 8> inputs;
    forEachNetSlot(true, [this, &inputs](const Slot* s) {
        // Asks each input which output it really reads. If a net lists outputs P and Q in that
        // order, its inputs count for P and not for Q. The contains() test drops an input reached
        // over a second line.
        if (s->sourceSlot() == this && !inputs.contains(s))
            inputs.append(s);
    });
    return int(inputs.size());
}

// Has a generation number of its own, apart from the one for the cached source. With a shared
// number, refreshing one result would make the other look current.
int Slot::cachedReadingInputs()
{
    const unsigned generation = NetDock::wiringGeneration();
    if (generation != m_readersGeneration) {
        m_cachedReaders = readingInputs();
        m_readersGeneration = generation;
    }
    return m_cachedReaders;
}

Slot* Slot::cachedSourceSlot()
{
    // Taken before the lookup, so the stored number is never newer than the wiring the result was
    // read from.
    const unsigned generation = NetDock::wiringGeneration();
    if (generation != m_cachedGeneration) {
        m_cachedSource = sourceSlot();
        m_cachedGeneration = generation;
    }
    return m_cachedSource;
}

void Slot::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The range test guards the array index below. A state without a loaded picture falls back to
    // a plain filled rectangle.
    if (m_state >= SlotState_t::IDLE && m_state <= SlotState_t::REJECT) {
        const QPixmap& picture = m_pictures[m_state];
        if (!picture.isNull())
            painter->drawPixmap(0, 0, picture);
        else
            painter->fillRect(rect(), brush());
    }
    if (isScaled()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::darkMagenta);
        // Marks a scaled slot with a small triangle in the top-left corner, drawn last so the
        // picture does not cover it.
        const QPoint corner[] = {{0, 0}, {5, 0}, {0, 5}};
        painter->drawPolygon(corner, 3);
    }
}
