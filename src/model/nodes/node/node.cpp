/*
 * Implements what blocks have in common: slots on four sides, the canvas items that draw them, the
 * run cycle and icon changes. A read pass first starts or stops the block to match its active
 * flag, then reads the inputs and calls the block's hook; step and write call theirs only while it
 * runs. m_slotList owns the slots and the four side maps index them; addSlot and removeSlot change
 * both, and the descriptor, under m_mutex. Pictures handed over by other threads wait in
 * m_pending, under a mutex of their own, until a timer applies them.
 */
#include "node.h"

#include "core/crossthreadpost.h"
#include "core/customevents.h"
#include "core/geometry.h"
#include "core/pictures.h"
#include "core/tesview.h"
#include "core/xmltreesink.h"
#include "nodes/net.h"
#include "nodes/netline.h"
#include "nodes/node/nodepixmap.h"
#include "nodes/node/noderect.h"
#include "nodes/node/nodetext.h"
#include "nodes/node/selectrect.h"
#include "nodes/slots/datatip.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/valueslot.h"
#include "sheet/statebase.h"
#include "sheet/stateviewinterface.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QTimer>

namespace {
// Both times are in milliseconds: the blink period of setAttention and the wait before a
// handed-over picture is drawn.
constexpr int ATTENTIONINTERVAL = 300;
constexpr int PIXMAPDELAY = 100;
} // namespace

Node::Node(QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d, StateBase* sheet)
    : _descriptor(d), m_id(id), m_canvas(canvas), m_sheet(sheet)
{
    _descriptor.updateGeometry();
    // Goes straight to the descriptor because setMainName also writes to m_textItem, which does
    // not exist yet. Id 3 gives the sub name followed by "(13)".
    _descriptor.setMainName(_descriptor.getSubName() + QStringLiteral(" (") + QString::number(id + 10)
                            + QStringLiteral(")"));
    for (unsigned i = 0; i < _descriptor.numSubTypes(); ++i)
        m_subTypePixmaps.append(_descriptor.getSubIcon(i));

    for (auto side : {SlotPosition_t::LEFT, SlotPosition_t::RIGHT, SlotPosition_t::TOP, SlotPosition_t::BOTTOM}) {
        for (unsigned i = 0; i < _descriptor.numSlots(side); ++i)
            createSlot(_descriptor.getSlot(side, i));
    }

    m_pixmapItem = new NodePixmap(canvas, _descriptor.getPixmapRect(), this);
    m_selectItem = new SelectRect(canvas, _descriptor.getSelectRect());
    m_rectItem = new NodeRect(canvas, _descriptor.getNodeRect(), this);
    m_textItem = new NodeText(canvas, this);
    // Has to come last: it passes the subtype to the slots created above and sets the icon on
    // m_pixmapItem.
    setSubType(_descriptor.getSubType());
}

// Made when first needed: most blocks never ask for attention or change their picture.
QTimer* Node::attentionTimer()
{
    if (!m_attentionTimer) {
        m_attentionTimer = new QTimer(this);
        connect(m_attentionTimer, &QTimer::timeout, this, &Node::attentionTimerTimeout);
    }
    return m_attentionTimer;
}

QTimer* Node::pixmapTimer()
{
    if (!m_pixmapTimer) {
        m_pixmapTimer = new QTimer(this);
        m_pixmapTimer->setSingleShot(true);
        connect(m_pixmapTimer, &QTimer::timeout, this, &Node::on_setPixmapTimer_timeout);
    }
    return m_pixmapTimer;
}

Node::~Node()
{
    // The sheet is told first, while the slots and canvas items still exist.
    if (m_sheet)
        m_sheet->destroyed(this);
    delete m_selectItem;
    delete m_rectItem;
    delete m_pixmapItem;
    delete m_textItem;
    // Destroys the slots here, while the node's maps and mutex are still alive, rather than during
    // member destruction.
    m_slotList.clear();
}

void Node::createSlot(const SlotDescriptor& sd)
{
    Slot* slot = Slot::create(m_canvas, sd, this);
    // A slot that could not be created is left out of both the side map and the owning list, so
    // the two stay in step.
    if (!slot)
        return;
    (*sideMap(sd.side))[sd.index] = slot;
    m_slotList.emplace_back(slot);
}

void Node::setParams(QMap<QString, QString>) {}

QMap<QString, QString> Node::saveParams()
{
    return {};
}

// The base class writes nothing and reports failure; a block that can be stored has to override
// this.
bool Node::save(XmlSink&)
{
    return false;
}

bool Node::save(xmlNode* parent)
{
    // Wraps the tree in a sink so that both forms of save go through the same virtual method and
    // give the same element.
    XmlTreeSink sink(parent);
    return save(sink);
}

void Node::netUpdate(Slot*) {}

void Node::asyncDataExchange(void*, Slot*, Slot*) {}

// ---- execution contract ----------------------------------------------------------------

void Node::start()
{
    if (!isNextActive())
        return;
    // The flag is raised before the hook, so customStart already sees isRunning() as true; stop()
    // likewise lowers it before customStop.
    m_running.store(true, std::memory_order_release);
    customStart();
}

void Node::stop()
{
    m_running.store(false, std::memory_order_release);
    customStop();
}

// Follows the active flag the GUI set; true when the block runs this cycle.
bool Node::startOrStopForRead()
{
    const bool active = isNextActive();
    if (!active && isRunning())
        stop();
    else if (active && !isRunning())
        start();
    // Returns the running state rather than the flag read above: start() checks the flag again and
    // does nothing if it was cleared in between, and the block must then sit out this cycle.
    return isRunning();
}

void Node::read()
{
    if (!startOrStopForRead())
        return;
    readSlots();
    customRead();
}

void Node::read(std::span<const NodeInput> inputs)
{
    if (!startOrStopForRead())
        return;
    for (const NodeInput& input : inputs) {
        // An input with a value is read through that value with what the plan resolved; the others
        // fall back on the slot's ordinary read.
        if (input.value)
            input.value->readFrom(input);
        else
            input.slot->read();
    }
    customRead();
}

int Node::step()
{
    // An idle block returns 0, which does not end the cycle; a result above 0 would.
    return isRunning() ? customStep() : 0;
}

void Node::write()
{
    if (isRunning())
        customWrite();
}

void Node::reset()
{
    {
        // A dialog may add or remove slots while the program runs.
        QMutexLocker locker(&m_mutex);
        for (const auto& slot : m_slotList)
            slot->reset();
    }
    // Runs after the lock is released, since m_mutex is not recursive and a hook that takes it
    // would deadlock. It is called whether or not the block is running.
    customReset();
}

void Node::readSlots()
{
    // A dialog may add or remove slots while the program runs; the block's own hook runs
    // unlocked because some blocks take the node mutex themselves.
    QMutexLocker locker(&m_mutex);
    for (const auto& slot : m_slotList)
        slot->read();
}

// ---- identity and state ----------------------------------------------------------------

void Node::setNextActive(bool on)
{
    // Takes effect at the next read pass, where startOrStopForRead compares the flag with the
    // running state; nothing is started or stopped here.
    m_active.store(on, std::memory_order_release);
    m_pixmapItem->setNodeActive(on);
    setEdited();
}

void Node::setEdited()
{
    if (m_sheet && m_onSheet)
        m_sheet->setEdited();
}

void Node::setMainName(const QString& caption)
{
    _descriptor.setMainName(caption);
    m_textItem->setText(caption);
    m_canvas->update();
}

void Node::setSubType(unsigned short s)
{
    _descriptor.setSubType(s);
    for (const auto& slot : m_slotList)
        slot->setSubType(_descriptor.getSubType());
    const unsigned sub = _descriptor.getSubType();
    // A subtype without an icon gets an empty pixmap: with three icons, subtypes 0 to 2 have one
    // and 3 does not.
    m_pixmapItem->setPixmap(sub < unsigned(m_subTypePixmaps.size()) ? m_subTypePixmaps.at(int(sub)) : QPixmap());
    m_pixmapItem->setRedraw();
    m_canvas->update();
}

void Node::showSortIndex(bool on)
{
    m_pixmapItem->showIndex(on);
}

// ---- slots -------------------------------------------------------------------------------

Node::SlotMap* Node::sideMap(unsigned side)
{
    switch (side) {
    case SlotPosition_t::LEFT:
        return &_leftSlotList;
    case SlotPosition_t::RIGHT:
        return &_rightSlotList;
    case SlotPosition_t::TOP:
        return &_topSlotList;
    case SlotPosition_t::BOTTOM:
        return &_bottomSlotList;
    default:
        return nullptr;
    }
}

const Node::SlotMap* Node::sideMap(unsigned side) const
{
    // The cast is harmless because the other overload only picks a map and changes nothing.
    return const_cast<Node*>(this)->sideMap(side);
}

Slot* Node::getSlot(SlotPosition_t::slotposition_t side, unsigned index) const
{
    // Gives null for an unknown side as well as for an index the side does not have.
    const SlotMap* map = sideMap(side);
    return map ? map->value(index, nullptr) : nullptr;
}

Slot* Node::getSlot(unsigned n) const
{
    // Numbers the slots through all sides in the order left, right, top, bottom. With 2 slots left
    // and 3 right, n = 4 skips the left side, becomes 2 and gives the third slot on the right.
    // This relies on each map having the keys 0 to size - 1 without gaps.
    for (const SlotMap* map : {&_leftSlotList, &_rightSlotList, &_topSlotList, &_bottomSlotList}) {
        if (n < unsigned(map->size()))
            return map->value(n, nullptr);
        n -= unsigned(map->size());
    }
    return nullptr;
}

unsigned Node::setNumSlots(SlotPosition_t::slotposition_t side, unsigned n)
{
    const SlotMap* map = sideMap(side);
    if (!map)
        return 0;
    // Both loops stop at the first failure, so callers must use the returned count. Asked to go
    // from 4 slots to 1 while the third has a line, this removes the fourth, stops and returns 3.
    // A side without slots cannot grow, because addSlot refuses it.
    while (unsigned(map->size()) < n && addSlot(side)) {}
    while (unsigned(map->size()) > n && removeSlot(side)) {}
    return unsigned(map->size());
}

bool Node::addSlot(SlotPosition_t::slotposition_t side)
{
    SlotMap* map = sideMap(side);
    if (!map || map->isEmpty())
        return false;
    // Fetched before the descriptor grows, because afterwards getLastSlot means the new slot. The
    // new one copies its data tip and selection state from this neighbour.
    Slot* last = map->value(_descriptor.getLastSlot(side).index, nullptr);
    {
        QMutexLocker locker(&m_mutex);
        if (!_descriptor.addSlot(side))
            return false;
        const SlotDescriptor& sd = _descriptor.getLastSlot(side);
        Slot* slot = Slot::create(m_canvas, sd, this);
        if (!slot) {
            // Takes back the descriptor entry, so that descriptor, side map and slot list keep
            // describing the same slots.
            _descriptor.removeLastSlot(side);
            return false;
        }
        m_slotList.emplace_back(slot);
        (*map)[sd.index] = slot;
        ++m_slotSetVersion;
        NetDock::wiringChanged(); // read plans list the slots
        slot->setSubType(_descriptor.getSubType());
        slot->show();
        if (last && last->datatipShown())
            slot->showDatatip(true);
        if (last && last->isSelected())
            slot->setSelected(true);
    }
    // Needs the lock above to be released: updateGeometry takes m_mutex itself, and locking it
    // twice in one thread would deadlock. The same holds in removeSlot.
    updateGeometry();
    return true;
}

bool Node::removeSlot(SlotPosition_t::slotposition_t side)
{
    {
        QMutexLocker locker(&m_mutex);
        SlotMap* map = sideMap(side);
        if (!map || map->isEmpty())
            return false;
        // Only the last slot of a side can go, which keeps the indexes free of gaps.
        const unsigned index = unsigned(map->size() - 1);
        Slot* slot = map->value(index, nullptr);
        // A slot with lines attached stays, so no line is left docked to a deleted slot.
        if (!slot || slot->numLines() > 0)
            return false;
        _descriptor.removeLastSlot(side);
        map->remove(index);
        auto it = std::find_if(m_slotList.begin(), m_slotList.end(), [slot](const auto& s) { return s.get() == slot; });
        // Erasing the owning pointer destroys the slot, so it must already be out of the side map,
        // and the local pointer is not to be used after this.
        m_slotList.erase(it);
        ++m_slotSetVersion;
        NetDock::wiringChanged(); // read plans list the slots
    }
    updateGeometry();
    return true;
}

QList<QGraphicsItem*> Node::canvasItems() const
{
    QList<QGraphicsItem*> items{m_selectItem, m_rectItem, m_pixmapItem, m_textItem};
    for (const auto& slot : m_slotList) {
        items.append(slot.get());
        if (slot->datatip())
            items.append(slot->datatip());
    }
    return items;
}

QList<NetLine*> Node::getAttachedLines() const
{
    QList<NetLine*> lines;
    for (const auto& slot : m_slotList) {
        // Output lines are all taken. An input line is added only if no line of its net is in the
        // list yet, so a net reaching two inputs of this block is listed once, by its first line.
        if (slot->hasDir(IoDir_t::OUTPUT))
            lines += slot->lines();
    }
    for (const auto& slot : m_slotList) {
        if (!slot->hasDir(IoDir_t::INPUT))
            continue;
        for (NetLine* line : slot->lines()) {
            const bool netListed =
                std::any_of(lines.cbegin(), lines.cend(), [line](NetLine* l) { return l->getNet() == line->getNet(); });
            if (!netListed)
                lines.append(line);
        }
    }
    return lines;
}

void Node::showDatatips(bool on)
{
    for (const auto& slot : m_slotList)
        slot->showDatatip(on);
}

void Node::updateDatatips()
{
    for (const auto& slot : m_slotList)
        slot->updateDatatip();
}

// ---- geometry and drawing ---------------------------------------------------------------

void Node::move(const QPoint& centre)
{
    m_pos = centre;
    const QSizeF size = m_sheet->canvas()->sceneRect().size();
    const int width = int(size.width()), height = int(size.height());
    // A centre beyond the canvas is set to the edge and then snapped, as the canvas size need not
    // be a multiple of the grid. A centre inside is taken as given.
    if (m_pos.x() > width || m_pos.x() < 0) {
        m_pos.setX(m_pos.x() > width ? width : 0);
        m_pos = getNearestGridPoint(m_pos, TesView::GRIDSPACE, false);
    }
    if (m_pos.y() > height || m_pos.y() < 0) {
        m_pos.setY(m_pos.y() > height ? height : 0);
        m_pos = getNearestGridPoint(m_pos, TesView::GRIDSPACE, false);
    }
    // The selection rectangle moves ahead of the other items because pushOffBorders measures the
    // node by it; moveItems then brings the rest to the final position.
    m_selectItem->move(m_pos - _descriptor.getCenter());
    pushOffBorders();
    setEdited();
    moveItems();
}

// Steps the node off each border line it touches, one grid step at a time.
void Node::pushOffBorders()
{
    const struct
    {
        Border_t::border_t border;
        QPoint step;
    } pushes[] = {{Border_t::LEFT, {TesView::GRIDSPACE, 0}},
                  {Border_t::RIGHT, {-TesView::GRIDSPACE, 0}},
                  {Border_t::TOP, {0, TesView::GRIDSPACE}},
                  {Border_t::BOTTOM, {0, -TesView::GRIDSPACE}}};
    for (const auto& push : pushes) {
        const QRect line = m_sheet->borderRect(push.border);
        // Bounded: a node larger than the canvas cannot get clear, so give up after a canvas' width.
        for (int guard = 0; guard < 10000 && m_selectItem->canvasRect().intersects(line); ++guard) {
            // The rectangle has to follow each step, since the loop condition tests its place on
            // the canvas.
            m_pos += push.step;
            m_selectItem->move(m_pos - _descriptor.getCenter());
        }
    }
}

void Node::moveItems()
{
    const QPoint corner = m_pos - _descriptor.getCenter();
    for (const auto& slot : m_slotList)
        slot->move(corner);
    m_pixmapItem->move(corner);
    m_rectItem->move(corner);
    m_textItem->move(corner);
    m_selectItem->move(corner);
}

QRect Node::rect() const
{
    return m_selectItem->canvasRect();
}

void Node::updateGeometry()
{
    {
        // The executing thread reads the slots' descriptors in its read pass under this mutex.
        QMutexLocker locker(&m_mutex);
        _descriptor.updateGeometry();
        for (const auto& slot : m_slotList) {
            const SlotDescriptor& current = slot->getDescriptor();
            // Takes the new layout from the node's descriptor by side and index, but keeps the
            // subtype the slot already had.
            SlotDescriptor sd = _descriptor.getSlot(SlotPosition_t::slotposition_t(current.side), current.index);
            sd.setSubType(current.subType);
            slot->setDescriptor(sd);
        }
    }
    m_rectItem->setRect(_descriptor.getNodeRect());
    m_selectItem->setRect(_descriptor.getSelectRect());
    m_pixmapItem->setRect(_descriptor.getPixmapRect());
    // Places the items again, as the centre offset may have changed with the size. The rectangles
    // must be set before this, because the border check in move() uses the new selection
    // rectangle.
    move(pos());
    m_canvas->update();
}

bool Node::operator<(const Node& o) const
{
    // Orders blocks from left to right, and from top to bottom where x is equal: (10, 90) comes
    // before (20, 0), and (10, 20) before (10, 90).
    if (m_pos.x() != o.m_pos.x())
        return m_pos.x() < o.m_pos.x();
    return m_pos.y() < o.m_pos.y();
}

bool Node::operator>(const Node& o) const
{
    return o < *this;
}

void Node::show()
{
    for (const auto& slot : m_slotList)
        slot->show();
    // The selection rectangle is left out on purpose: its visibility is the selection state that
    // isSelected() reports, so showing it would select the node. hide() does hide it, and the node
    // comes back unselected.
    m_rectItem->show();
    m_pixmapItem->show();
    m_textItem->show();
}

void Node::hide()
{
    for (const auto& slot : m_slotList)
        slot->hide();
    m_rectItem->hide();
    m_pixmapItem->hide();
    m_selectItem->hide();
    m_textItem->hide();
}

void Node::setSelected(bool on)
{
    for (const auto& slot : m_slotList)
        slot->setSelected(on);
    m_rectItem->setZValue(on ? TesView::NODERECTSELECTEDZ : TesView::NODERECTZ);
    m_pixmapItem->setZValue(on ? TesView::NODEPIXMAPSELECTEDZ : TesView::NODEPIXMAPZ);
    m_selectItem->setVisible(on);
}

bool Node::isSelected() const
{
    return m_selectItem->isVisible();
}

void Node::setAttention()
{
    if (StateViewInterface* view = m_sheet ? m_sheet->getStateView() : nullptr)
        view->ensureNodeVisible(this);
    attentionTimer()->start(ATTENTIONINTERVAL);
}

void Node::attentionTimerTimeout()
{
    // The selection is toggled at the first four timeouts, with the count going from 0 to 4, and
    // the fifth stops the timer. An even number of toggles gives two blinks and leaves the
    // selection as it was before.
    if (m_attentionCount > 3) {
        m_attentionCount = 0;
        m_attentionTimer->stop();
    } else {
        ++m_attentionCount;
        setSelected(!isSelected());
    }
    m_canvas->update();
}

void Node::setRedraw()
{
    m_pixmapItem->setRedraw();
    m_selectItem->setRedraw();
    m_rectItem->setRedraw();
}

void Node::update()
{
    setRedraw();
    m_canvas->update();
}

bool Node::locked()
{
    // Tells only how things stood at this moment, as the mutex is released at once; another thread
    // may take it before the caller acts. It also returns true if the calling thread itself holds
    // the mutex.
    if (!m_mutex.tryLock())
        return true;
    m_mutex.unlock();
    return false;
}

// ---- pictures ----------------------------------------------------------------------------

QPixmap Node::defaultPixmap() const
{
    return m_subTypePixmaps.isEmpty() ? QPixmap() : m_subTypePixmaps.first();
}

void Node::setPixmap(const QPixmap& p)
{
    m_pixmapItem->setPixmap(p);
    m_pixmapItem->setRedraw();
    m_canvas->update();
}

void Node::setPixmap(const QImage& image, bool now)
{
    // The deferred form passes on the QImage and leaves the conversion to the GUI thread, because
    // a QPixmap may not be made in other threads.
    if (now)
        setPixmap(QPixmap::fromImage(image));
    else
        handOver({PendingPicture::Image, image, QString()});
}

void Node::setPixmap(const QString& pictureName, bool now)
{
    if (now)
        setPixmap(picture(pictureName));
    else
        handOver({PendingPicture::Named, QImage(), pictureName});
}

void Node::resetPixmap(bool now)
{
    if (now)
        setPixmap(defaultPixmap());
    else
        handOver({PendingPicture::Reset, QImage(), QString()});
}

// The event is made and posted under the mutex that customEvent takes first: the toolkit's own
// queue lock orders the two threads, but the thread sanitizer cannot see inside the toolkit.
void Node::handOver(PendingPicture picture)
{
    QMutexLocker locker(&m_pixmapMutex);
    // There is room for one picture, so a newer one replaces one that has not been drawn yet.
    m_pending = std::move(picture);
    TesView::postAcrossThreads(this, new NodeSetPixmapEvent);
}

void Node::customEvent(QEvent* e)
{
    {
        QMutexLocker locker(&m_pixmapMutex);
    }
    // A running timer is not restarted, so a steady stream of pictures cannot put off drawing for
    // ever. With pictures arriving at 0, 30 and 80 ms, the timer fires at about 100 ms and draws
    // only the last.
    if (e->type() == TesViewEvent::qtType(TesViewEvent::NodeSetPixmap) && !pixmapTimer()->isActive())
        pixmapTimer()->start(PIXMAPDELAY);
}

void Node::on_setPixmapTimer_timeout()
{
    PendingPicture picture;
    {
        QMutexLocker locker(&m_pixmapMutex);
        // Copied under the lock and drawn after it is released, so a thread handing over the next
        // picture does not wait for the drawing.
        picture = m_pending;
    }
    switch (picture.kind) {
    case PendingPicture::Reset:
        // Each case calls the immediate form; passing false here would hand the picture over again
        // and start the timer anew without drawing anything.
        resetPixmap(true);
        break;
    case PendingPicture::Image:
        setPixmap(picture.image, true);
        break;
    case PendingPicture::Named:
        setPixmap(picture.name, true);
        break;
    }
}
