/*
 * Turns mouse, keyboard and drop input on one sheet into selection, moves, net drawing and edits.
 * A mouse event is first located, which refreshes the hit results in m_hits; target() picks from
 * them what was hit, and selection and gestures work from that pick. Changes to the sheet go
 * through m_sheet, with moves, deletions and insertions enclosed in an undo recording. Items that
 * go away are reported through destroyed(), so that the selection, the highlighted slot and the
 * drawn net keep no dead pointers.
 */
#include "stateview.h"

#include "focusedge.h"
#include "selectiontakeoff.h"
#include "tooltip.h"

#include "core/customevents.h"
#include "core/geometry.h"
#include "core/keystate.h"
#include "core/shellhooks.h"
#include "core/tesview.h"
#include "nodes/chart/stateblock.h"
#include "nodes/net.h"
#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "nodes/node/nodepixmap.h"
#include "nodes/slots/slot.h"
#include "nodes/statenode.h"
#include "sheet/state.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

StateView::StateView(QWidget* parent, StateBase* sheet)
    : QGraphicsView(parent),
      m_sheet(sheet),
      m_tooltip(new Tooltip),
      m_band(sheet->canvas()),
      m_drag(sheet),
      m_drawing(sheet),
      m_focusEdge(new FocusEdge(this))
{
    setAcceptDrops(true);
    setScene(sheet->canvas());
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With no anchor the toolkit leaves the scroll position alone when the scale changes; zoomBy()
    // centres the view itself.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setFocusPolicy(Qt::StrongFocus);
    sheet->canvas()->addItem(m_tooltip);
    // Without tracking, moves arrive only while a button is held, but slot highlights, tooltips
    // and a net being drawn follow the free pointer too.
    viewport()->setMouseTracking(true);
    // The scene deletes its items, the band and the tooltip among them, when it goes first.
    connect(sheet->canvas(), &QObject::destroyed, this, [this] { sceneGone(); });
    centerOn(0, 0);
}

StateView::~StateView()
{
    // sceneGone() sets both to null, so nothing the scene has already deleted is deleted again.
    delete m_dropped;
    delete m_tooltip;
}

void StateView::sceneGone()
{
    // QObject emits destroyed() from its own destructor, after the scene's destructor has deleted
    // the items. The pointers can therefore only be dropped here, not used.
    m_tooltip = nullptr;
    m_band.release();
    m_highlighted = nullptr;
    m_drawing.forget();
    m_dropped = nullptr;
}

void StateView::repaint()
{
    // The scene's update() only schedules painting, so the several calls along the path of one
    // event do not each paint.
    if (scene())
        scene()->update();
}

// The application's key filter knows the held keys; without one (a bare editor) the toolkit does.
bool StateView::shiftHeld() const
{
    if (KeyState::installed())
        return KeyState::shift();
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

Qt::KeyboardModifiers StateView::heldModifiers()
{
    if (!KeyState::installed())
        return QGuiApplication::keyboardModifiers();
    // With the key filter installed only Shift and Control are reported; other modifiers stay
    // unset.
    Qt::KeyboardModifiers held;
    held.setFlag(Qt::ShiftModifier, KeyState::shift());
    held.setFlag(Qt::ControlModifier, KeyState::control());
    return held;
}

// ---- mouse -----------------------------------------------------------------------------------

QPoint StateView::locate(QMouseEvent* e)
{
    // Goes from viewport pixels to whole scene units. Handlers call this before they read m_hits,
    // which otherwise still describes the previous pointer position.
    const QPoint p = mapToScene(e->position().toPoint()).toPoint();
    m_hits.update(scene(), p);
    return p;
}

StateView::PressTarget StateView::target() const
{
    PressTarget t;
    t.point = m_hits.netPoint();
    NodePixmap* icon = m_hits.nodePixmap();
    t.node = icon ? icon->getNode() : nullptr;
    t.slot = m_hits.slot();
    // A line passes beside every slot and net point it ends at, and its hit margin reaches them:
    // what sits at the snapped pointer wins.
    const bool taken = t.point || t.node || t.slot;
    t.line = taken ? nullptr : m_hits.netLine(m_drawing.openLine());
    return t;
}

void StateView::mousePressEvent(QMouseEvent* e)
{
    setFocus();
    m_pressPoint = locate(e);
    const PressTarget t = target();
    const bool left = e->button() == Qt::LeftButton, right = e->button() == Qt::RightButton;
    // The selection comes first: a drag started next moves whatever is selected by then, and the
    // edit menu enables its entries by the number of selected items.
    if (left || right)
        selectOnPress(t, e->modifiers().testFlag(Qt::ShiftModifier));
    if (left)
        startGesture(t);
    else if (right)
        showEditMenu();
    repaint();
}

// A press on a selected item keeps the selection (so that it can be dragged) or, with Shift,
// takes the item out of it; any other press selects what it hit.
void StateView::selectOnPress(const PressTarget& t, bool shift)
{
    if (t.node && m_selection.contains(t.node)) {
        if (shift)
            clearSelectedNode(t.node);
        return;
    }
    if (t.point && m_selection.contains(t.point)) {
        if (shift)
            clearSelectedNetPoint(t.point);
        return;
    }
    if (t.line && m_selection.contains(t.line)) {
        if (shift)
            clearSelectedNetLine(t.line);
        return;
    }
    // A net being drawn survives presses elsewhere.
    if (!shift && !m_drawing.isDrawing())
        clearSelection();
    // These calls also run with null items. Without Shift, a null item empties its list, so a
    // press during net drawing still ends the old selection although the clearing above is
    // skipped.
    setSelectedNode(t.node, shift, false);
    setSelectedNetPoint(t.point, shift);
    setSelectedNetLine(t.line, shift, true);
}

// The order of the cases decides. A slot always goes to the net drawing, but a net point does so
// only while a net is being drawn; otherwise a press drags the point, and a double click starts a
// net there. A press on empty ground sets a corner of the drawn net or, with none, opens the
// selection band.
void StateView::startGesture(const PressTarget& t)
{
    if (t.node)
        m_drag.start(t.node->pos());
    else if (t.slot)
        createNet(t.slot);
    else if (t.point && m_drawing.isDrawing())
        createNet(t.point);
    else if (t.point)
        m_drag.start(t.point->pos());
    else if (t.line)
        m_drag.start(m_hits.snapped());
    else if (m_drawing.isDrawing())
        m_drawing.addCorner(m_hits.snapped());
    else
        m_band.start(m_hits.exact());
}

void StateView::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = locate(e);
    if (m_drag.isActive())
        dragStep();
    if (m_drawing.isDrawing()) {
        m_drawing.follow(p);
    } else if (m_band.isShown()) {
        m_band.update(p);
        updateBandSelection();
    }
    // The highlight is dropped on every move and set again if a slot is still under the pointer,
    // so the slot is judged anew against the net being drawn.
    highlightSlot(nullptr, nullptr);
    mouseMoveOnSlot(p);
    repaint();
}

void StateView::dragStep()
{
    // Only blocks and net points are handed over. A selected line follows through its end points,
    // which a press on the line selects along with it.
    if (m_drag.step(m_hits.snapped(), m_selection.nodes(), m_selection.points()) && !m_selection.nodes().isEmpty()
        && m_tooltip)
        m_tooltip->hide();
}

// The band yields exactly the items it touches; blocks that stay selected are not selected again.
void StateView::updateBandSelection()
{
    m_selection.clearLines();
    m_selection.clearPoints();
    const BandGesture::Hits hits = m_band.hits();
    for (NetPoint* point : hits.points)
        setSelectedNetPoint(point, true);
    // The ends are not selected along with the line here, since an end outside the band must stay
    // unselected.
    for (NetLine* line : hits.lines)
        setSelectedNetLine(line, true, false);
    // Starts as all touched blocks and shrinks to the new ones. With A and B touched and B and C
    // selected, the first loop strikes B from the set and deselects C; A remains and is selected
    // by the second loop.
    QSet<Node*> touched(hits.nodes.cbegin(), hits.nodes.cend());
    // A copy, because clearSelectedNode() changes the selection's own list during the loop.
    const QList<Node*> selected = m_selection.nodes();
    for (Node* node : selected) {
        if (!touched.remove(node))
            clearSelectedNode(node);
    }
    for (Node* node : hits.nodes) {
        if (touched.contains(node))
            setSelectedNode(node, true, false);
    }
}

// The slot under the pointer keeps its look and its tooltip only while the pointer is there.
bool StateView::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::Leave) {
        highlightSlot(nullptr, nullptr);
        showTooltip(nullptr, QPoint());
        repaint();
    }
    return QGraphicsView::viewportEvent(e);
}

// ---- focus -----------------------------------------------------------------------------------

// The arrow keys, Delete and Escape act on the blocks only while the canvas has the focus: the line
// along its edge says so.
void StateView::paintEvent(QPaintEvent* e)
{
    // The scene is painted first, so that its items do not cover the edge.
    QGraphicsView::paintEvent(e);
    m_focusEdge->paint();
}

void StateView::endDrag()
{
    m_drag.finish();
}

void StateView::mouseReleaseEvent(QMouseEvent* e)
{
    // Gestures start with the left button only, so releasing another button must not end one. A
    // net being drawn goes on after the release.
    if (e->button() != Qt::LeftButton)
        return;
    if (m_drag.isActive())
        m_drag.finish();
    else if (m_band.isShown())
        m_band.hide();
    repaint();
}

// The toolkit sends this event in place of the second press, so neither selectOnPress() nor
// startGesture() runs for it. The first press has already had its effect by now.
void StateView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    setFocus();
    locate(e);
    const PressTarget t = target();
    if (t.node) {
        doubleClickOnNode(t.node);
    } else if (t.point) {
        createNet(t.point);
        repaint();
    } else if (t.line) {
        insertNetPoint(t.line);
    }
}

void StateView::doubleClickOnNode(Node* node)
{
    if (auto* block = qobject_cast<StateBlock*>(node)) {
        if (block->getState())
            ShellHooks::showSheet(block->getState());
        return;
    }
    // Both casts below rest on this test: the sheet is a State only if its kind says so, and the
    // node a StateNode only if its descriptor does.
    if (m_sheet->kind() != StateBase_t::STATE || !node->getDescriptor().isA(NodeType_t::STATENODE))
        return;
    static_cast<StateNode*>(node)->showDialog(static_cast<State*>(m_sheet)->getDialogView(), false);
}

void StateView::insertNetPoint(NetLine* line)
{
    if (m_drawing.isDrawing()) {
        // Dropping the drawn net may join lines of a continued net: look the line up again.
        clearSelection();
        // Clearing the selection has dropped the drawn net, so the hits are taken again at the
        // same pointer position and the line passed in is no longer used.
        m_hits.update(scene(), m_hits.exact());
        line = m_hits.netLine(nullptr);
        if (!line)
            return;
    }
    clearSelection();
    m_sheet->startUndoRecording();
    NetPoint* point = m_sheet->addNetPoint(line, m_hits.snapped());
    m_sheet->stopUndoRecording();
    setSelectedNetPoint(point, false);
    repaint();
}

// ---- selection -------------------------------------------------------------------------------

void StateView::setSelectedNode(Node* node, bool add, bool update)
{
    // A held Shift turns every call into an adding one, even where the caller passed false.
    add = add || shiftHeld();
    // A node that is already selected leaves the others selected too, even when add is false. A
    // null node passes this test and, unless adding, empties the list.
    if (node && m_selection.contains(node))
        return;
    if (!add)
        m_selection.clearNodes();
    if (node) {
        // Shared beyond this view; after several nodes are selected in a row it holds the topic of
        // the last one.
        TesView::currentHelpTopic = node->getDescriptor().getHelp();
        m_selection.add(node);
        ensureNodeVisible(node);
    }
    if (update)
        repaint();
}

void StateView::setSelectedNetPoint(NetPoint* point, bool add)
{
    add = add || shiftHeld();
    if (point && m_selection.contains(point))
        return;
    if (!add)
        m_selection.clearPoints();
    if (!point)
        return;
    m_selection.add(point);
    point->setAccept(m_drawing.net());
}

void StateView::setSelectedNetLine(NetLine* line, bool add, bool withPoints)
{
    if (line && m_selection.contains(line))
        return;
    add = add || shiftHeld();
    if (!add)
        m_selection.clearLines();
    if (!line)
        return;
    m_selection.add(line);
    line->setAccept(m_drawing.net());
    const QList<NetPoint*> ends = line->netPoints();
    if (withPoints && ends.size() == 2) {
        // The first end may replace the points selected so far, but the second must add, or it
        // would push the first out again: for ends P and Q the result is P and Q, not Q alone.
        setSelectedNetPoint(ends.at(0), add);
        setSelectedNetPoint(ends.at(1), true);
    }
}

void StateView::setSelectedItems(const QList<Node*>& nodes, const QList<Net*>& nets)
{
    clearSelection();
    for (Node* node : nodes)
        setSelectedNode(node, true, false);
    for (Net* net : nets) {
        // The ends need no selecting here, as the net's points follow in the next loop.
        for (NetLine* line : net->lines())
            setSelectedNetLine(line, true, false);
        for (NetPoint* point : net->points())
            setSelectedNetPoint(point, true);
    }
    repaint();
}

// Null stands for all nodes; the line and point versions follow the same rule.
void StateView::clearSelectedNode(Node* node)
{
    if (node)
        m_selection.remove(node);
    else
        m_selection.clearNodes();
}

void StateView::clearSelectedNetLine(NetLine* line)
{
    if (line)
        m_selection.remove(line);
    else
        m_selection.clearLines();
}

void StateView::clearSelectedNetPoint(NetPoint* point)
{
    if (point)
        m_selection.remove(point);
    else
        m_selection.clearPoints();
}

// Also gives up a net being drawn, so a caller that wants to keep the net must not come here while
// drawing.
void StateView::clearSelection()
{
    removeMovingNet();
    m_selection.clearNodes();
    m_selection.clearPoints();
    m_selection.clearLines();
    repaint();
}

void StateView::destroyed(Node* node)
{
    // The selection forgets the node instead of removing it, since removing would change the look
    // of a node on its way out. The node must still be able to answer canvasItems() when this is
    // called.
    m_selection.forget(node);
    // Set only while removeSelectedItems() runs. Without this report the take-off would later put
    // a deleted item back on the canvas.
    if (m_takeOff)
        m_takeOff->forget(node->canvasItems());
    if (m_highlighted && m_highlighted->getNode() == node)
        m_highlighted = nullptr;
}

void StateView::destroyed(NetLine* line)
{
    m_selection.forget(line);
    if (m_takeOff)
        m_takeOff->forget(line);
    // The drawing loses the line it works on, so it lets go of its state instead of dropping the
    // net.
    if (line == m_drawing.openLine())
        m_drawing.forget();
}

void StateView::destroyed(NetPoint* point)
{
    m_selection.forget(point);
    if (m_takeOff)
        m_takeOff->forget(point);
}

void StateView::ensureNodeVisible(Node* node)
{
    // Brings the node's position into view, not its whole extent, with a margin of 50 pixels where
    // the canvas allows it.
    ensureVisible(QRectF(QPointF(node->pos()), QSizeF(1, 1)), 50, 50);
}

QRect StateView::visible() const
{
    return mapToScene(viewport()->rect()).boundingRect().toRect();
}

// ---- keyboard moves and deletion -------------------------------------------------------------

void StateView::moveSelectedItems(int direction)
{
    moveSelectedItems(direction, heldModifiers());
}

void StateView::moveSelectedItems(int direction, Qt::KeyboardModifiers modifiers)
{
    // Directions 0 to 3 are up, down, left and right. Any other number gives a null offset, which
    // ends in a move that does nothing.
    static const QPoint offsets[] = {
        {0, -TesView::GRIDSPACE}, {0, TesView::GRIDSPACE}, {-TesView::GRIDSPACE, 0}, {TesView::GRIDSPACE, 0}};
    QPoint offset = direction >= 0 && direction < 4 ? offsets[direction] : QPoint();
    if (modifiers.testFlag(Qt::ShiftModifier))
        offset *= 10;
    // Scrolling along keeps the moved items in their place on the screen.
    if (modifiers.testFlag(Qt::ControlModifier)) {
        // Taking the difference of two mapped points removes the transform's shift and leaves its
        // scale: at a scale of 1.25, an offset of 20 units scrolls by 25 pixels.
        const QPointF d = transform().map(QPointF(offset)) - transform().map(QPointF(0, 0));
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(d.x()));
        verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(d.y()));
    }
    moveSelectedItems(offset);
}

void StateView::moveSelectedItems(const QPoint& offset)
{
    // Returns before the recording starts, so a move by nothing records nothing.
    if (offset.isNull())
        return;
    m_sheet->startUndoRecording();
    m_sheet->moveRelative(m_selection.nodes(), offset);
    m_sheet->moveRelative(m_selection.points(), offset);
    m_sheet->stopUndoRecording();
    repaint();
}

void StateView::removeSelectedItems()
{
    // While a net is being drawn, deleting means giving up that net; the selected items stay.
    if (m_drawing.isDrawing()) {
        removeMovingNet();
        return;
    }
    m_sheet->startUndoRecording();
    {
        // The inner block ends before the recording does, so whatever the deletion kept is back on
        // the canvas by then.
        SelectionTakeOff takeOff(m_sheet->canvas(), m_selection);
        // Declared after takeOff and therefore undone first: m_takeOff no longer points to the
        // object when its destructor runs.
        const QScopedValueRollback<SelectionTakeOff*> during(m_takeOff, &takeOff);
        removeNetLine();
        removeNetPoint();
        removeNode();
    }
    m_sheet->stopUndoRecording();
}

// Each item leaves the selection before the sheet gets it: should the sheet keep it, the loop
// still ends. Items the deletion takes along leave through destroyed().
void StateView::removeNetLine()
{
    if (m_drawing.isDrawing())
        return;
    while (!m_selection.lines().isEmpty()) {
        NetLine* line = m_selection.lines().first();
        m_selection.remove(line);
        m_sheet->removeNetLine(line);
    }
    repaint();
}

void StateView::removeNetPoint()
{
    while (!m_selection.points().isEmpty()) {
        NetPoint* point = m_selection.points().first();
        m_selection.remove(point);
        m_sheet->removeNetPoint(point);
    }
    repaint();
}

// Deleting a block deletes no other block, so the whole list goes to the sheet at once.
void StateView::removeNode()
{
    // The highlighted slot may belong to a block about to go, so it is set back to idle while it
    // still exists.
    highlightSlot(nullptr, nullptr);
    // Must be a copy: a reference to the selection's list would be empty after the next line.
    const QList<Node*> nodes = m_selection.nodes();
    m_selection.clearNodes();
    m_sheet->removeNodes(nodes);
    repaint();
}

void StateView::showEditMenu()
{
    QMenu menu(viewport());
    const bool none = numItemsSelected() == 0;
    QAction* cut = menu.addAction(QCoreApplication::translate("QObject", "Cut"), m_sheet, &StateBase::cut);
    QAction* copy = menu.addAction(QCoreApplication::translate("QObject", "Copy"), m_sheet, &StateBase::copy);
    QAction* paste = menu.addAction(QCoreApplication::translate("QObject", "Paste"), m_sheet, &StateBase::paste);
    QAction* remove =
        menu.addAction(QCoreApplication::translate("QObject", "Delete"), m_sheet, [this] { m_sheet->remove(); });
    cut->setEnabled(!none);
    copy->setEnabled(!none);
    remove->setEnabled(!none);
    paste->setEnabled(!m_sheet->isClipboardEmpty());
    // Returns only after the menu has closed and the chosen action has run, so the repaint in
    // mousePressEvent() shows the result.
    menu.exec(QCursor::pos());
}

// ---- nets and slot feedback ------------------------------------------------------------------

void StateView::createNet(NetDock* dock)
{
    m_drawing.dockPressed(dock);
}

void StateView::removeMovingNet()
{
    if (!m_drawing.isDrawing())
        return;
    m_drawing.drop();
    repaint();
}

void StateView::highlightSlot(Slot* slot, Net* net)
{
    // The previous slot goes back to idle before another is marked, so this view marks at most one
    // slot at a time. A null slot only clears the mark.
    if (m_highlighted) {
        m_highlighted->setState(SlotState_t::IDLE);
        m_highlighted = nullptr;
    }
    if (!slot)
        return;
    m_highlighted = slot;
    slot->setState(NetDrawing::allows(slot, net) ? SlotState_t::ACCEPT : SlotState_t::REJECT);
}

bool StateView::mouseMoveOnSlot(const QPoint& p)
{
    Slot* slot = m_hits.slot();
    if (!slot) {
        showTooltip(nullptr, QPoint());
        return false;
    }
    showTooltip(slot, p);
    highlightSlot(slot, m_drawing.net());
    return true;
}

void StateView::showTooltip(Slot* slot, const QPoint& p)
{
    if (!m_tooltip)
        return;
    // The tooltip stays away for the whole drag, even when the pointer is over a slot.
    if (!slot || m_drag.isActive()) {
        if (m_tooltip->isVisible()) {
            m_tooltip->hide();
            repaint();
        }
        return;
    }
    m_tooltip->setText(slot->getTooltipText());
    // The 20 are scene units like p, so the gap on the screen grows with the zoom.
    m_tooltip->setPos(p.x(), p.y() + 20);
    m_tooltip->show();
    repaint();
}

// ---- zoom and grid ---------------------------------------------------------------------------

void StateView::zoomIn()
{
    // Tested before the step, so the value may end above the limit: from exactly 400 one more step
    // leads to 500.
    if (m_zoom > 400.0)
        return;
    zoomBy(1.25);
}

// The viewport's extent is first cut to the canvas size in canvas units and only then mapped
// back through the zoom: from a canvas smaller than the viewport one step out is still allowed.
void StateView::zoomOut()
{
    const QRectF canvas = sceneRect();
    const QSizeF extent = QSizeF(viewport()->size()).boundedTo(canvas.size());
    const QRectF shown = transform().inverted().mapRect(QRectF(QPointF(0, 0), extent));
    // Refuses only when the extent exceeds the canvas both ways. For a canvas of 1000 by 1000 and
    // a viewport of 800 by 600, scale 0.64 shows 1250 by 937.5 and still allows a step; 0.512
    // shows about 1563 by 1172 and stops.
    if (shown.width() > canvas.width() && shown.height() > canvas.height())
        return;
    zoomBy(0.8);
}

// The middle of what was visible stays in the middle.
void StateView::zoomBy(double factor)
{
    // Ground beyond the canvas is cut off first, so the centre is that of the visible part of the
    // canvas.
    const QRectF shown = QRectF(visible()).intersected(sceneRect());
    const QPointF centre = shown.center();
    scale(factor, factor);
    centerOn(centre);
    // The two factors in use, 1.25 and 0.8, are inverse to each other, so a step in and a step out
    // cancel.
    m_zoom *= factor;
}

void StateView::showGrid(bool on)
{
    // The grid is nothing but the scene's background brush, so hiding it means setting the plain
    // colour again.
    m_gridVisible = on;
    if (on) {
        drawGrid();
        return;
    }
    const bool program = m_sheet->kind() == StateBase_t::STATE;
    scene()->setBackgroundBrush(program ? TesView::STATEBACKGROUNDCOLOR : TesView::STATECHARTBACKGROUNDCOLOR);
}

void StateView::setGridspace(unsigned n)
{
    // 0 counts as 1 and 25 as 10. Choosing a spacing also turns the grid on.
    m_gridMultiplier = std::clamp(n, 1u, 10u);
    showGrid(true);
}

// Grey outside the canvas, the canvas's own background (colour or grid tile) on it.
void StateView::drawBackground(QPainter* painter, const QRectF& rect)
{
    painter->fillRect(rect, Qt::gray);
    if (scene())
        painter->fillRect(rect.intersected(sceneRect()), scene()->backgroundBrush());
}

// One tile with a line along its top row and its left column, repeated from the canvas origin.
void StateView::drawGrid()
{
    const bool program = m_sheet->kind() == StateBase_t::STATE;
    // With a multiplier of 3 the tile spans three grid steps, so only every third step gets a
    // line.
    const int n = int(m_gridMultiplier) * TesView::GRIDSPACE;
    QPixmap tile(n, n);
    tile.fill(program ? TesView::STATEBACKGROUNDCOLOR : TesView::STATECHARTBACKGROUNDCOLOR);
    QPainter painter(&tile);
    painter.setPen(program ? TesView::STATEGRIDCOLOR : TesView::STATECHARTGRIDCOLOR);
    painter.drawLine(0, 0, 0, n - 1);
    painter.drawLine(0, 0, n - 1, 0);
    // The painter is still in scope below, so it must let go of the tile before the brush takes
    // it.
    painter.end();
    scene()->setBackgroundBrush(QBrush(tile));
}

// ---- palette and file drops ------------------------------------------------------------------

namespace {
const QString PALETTEMIME = QStringLiteral("xtype/mytype");
}

// The sheet decides whether the dragged type belongs here; a refused type is simply not accepted.
void StateView::dragEnterEvent(QDragEnterEvent* e)
{
    setFocus();
    if (e->mimeData()->hasUrls()) {
        e->acceptProposedAction();
        return;
    }
    // A node left from an earlier drag goes first, so that there is at most one preview.
    delete m_dropped;
    m_dropped = nullptr;
    if (!e->mimeData()->hasFormat(PALETTEMIME)) {
        e->ignore();
        return;
    }
    const NodeDescriptor type(e->mimeData()->data(PALETTEMIME));
    // The node serves as a preview during the drag. It belongs to the view until dropNode() offers
    // it to the sheet.
    m_dropped = type.isEmpty() ? nullptr : m_sheet->createNode(type);
    if (!m_dropped) {
        e->ignore();
        return;
    }
    m_dropped->move(mapToScene(e->position().toPoint()).toPoint());
    m_dropped->show();
    repaint();
    e->acceptProposedAction();
}

void StateView::dragMoveEvent(QDragMoveEvent* e)
{
    if (e->mimeData()->hasUrls()) {
        e->acceptProposedAction();
        return;
    }
    if (!m_dropped) {
        e->ignore();
        return;
    }
    const QPoint p = mapToScene(e->position().toPoint()).toPoint();
    // The drop itself does not move the node again, so it lands on the grid point set by the last
    // move.
    m_dropped->move(getNearestGridPoint(p, TesView::GRIDSPACE, false));
    repaint();
    e->acceptProposedAction();
}

void StateView::dragLeaveEvent(QDragLeaveEvent* e)
{
    e->accept();
    if (!m_dropped)
        return;
    delete m_dropped;
    m_dropped = nullptr;
    repaint();
}

void StateView::dropEvent(QDropEvent* e)
{
    if (m_dropped) {
        dropNode();
        e->acceptProposedAction();
        return;
    }
    openDroppedFiles(e->mimeData());
    e->acceptProposedAction();
}

void StateView::dropNode()
{
    Node* node = m_dropped;
    // Cleared before the node is handed over, so that neither a later drag nor the destructor
    // deletes a node the sheet has taken.
    m_dropped = nullptr;
    m_sheet->startUndoRecording();
    const bool taken = m_sheet->addNode(node);
    m_sheet->stopUndoRecording();
    if (!taken) {
        delete node;
        return;
    }
    // Emptied explicitly, because setSelectedNode() would add to the old nodes if Shift were held
    // during the drop.
    clearSelectedNode(nullptr);
    setSelectedNode(node, false, false);
    repaint();
}

// The main window opens them after the drop has ended, as if chosen in the Open dialog.
void StateView::openDroppedFiles(const QMimeData* data)
{
    if (!TesView::mainWindow)
        return;
    for (const QUrl& url : data->urls()) {
        // Empty for a URL that is not a local file, which then fails the suffix test.
        const QString file = url.toLocalFile();
        if (file.endsWith(QLatin1String(".tsn")))
            QCoreApplication::postEvent(TesView::mainWindow, new OpenFileEvent(file));
    }
}
