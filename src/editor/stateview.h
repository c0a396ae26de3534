/*
 * Shows one sheet and ties mouse, selection, zoom and grid together around it. Questions about the
 * selection, the band, the drag and the net being drawn are passed to the member objects that hold
 * that state, so the view keeps no second copy to fall out of step. A press is described by one
 * PressTarget, which both the selection step and the choice of gesture take, so the two can work
 * from the same finding.
 */
#pragma once

#include "bandgesture.h"
#include "draggesture.h"
#include "hittest.h"
#include "netdrawing.h"
#include "sheetselection.h"

#include "sheet/stateviewinterface.h"

#include <QGraphicsView>

// Only pointers to these types appear below, so declaring them is enough; the gesture, selection
// and hit-test members are held by value and need their full headers.
class FocusEdge;
class NetDock;
class QMimeData;
class SelectionTakeOff;
class Slot;
class StateBase;
class Tooltip;

// The editor of one sheet. It turns mouse gestures into selections and into the sheet's own
// editing operations, and never changes nodes or nets itself. Each gesture (dragging, the band,
// drawing a net) is an object of its own; the view decides which one a press starts. Keys reach
// it through the main window's Edit menu. GUI thread only.
class StateView : public QGraphicsView, public StateViewInterface
{
    Q_OBJECT

public:
    StateView(QWidget* parent, StateBase* sheet);
    ~StateView() override;

    StateBase* sheet() const { return m_sheet; }

    // ---- selection ----
    bool isItemSelected() const override { return !m_selection.isEmpty(); }
    int numItemsSelected() const { return m_selection.count(); }
    // Returned by value, so a caller may change the selection while walking the list; the pointers
    // in it still refer to the live nodes.
    QList<Node*> selectedNodes() const override { return m_selection.nodes(); }
    QList<NetLine*> selectedNetLines() const { return m_selection.lines(); }
    QList<NetPoint*> selectedNetPoints() const { return m_selection.points(); }
    void setSelectedNetPoint(NetPoint* point, bool add);
    void setSelectedNetLine(NetLine* line, bool add, bool withPoints);
    void setSelectedItems(const QList<Node*>& nodes, const QList<Net*>& nets) override;
    void clearSelectedNode(Node* node);
    void clearSelectedNetLine(NetLine* line);
    void clearSelectedNetPoint(NetPoint* point);
    void clearSelection() override;
    // The three overloads hide the QObject::destroyed signal within this class, so a connection to
    // that signal must name &QObject::destroyed.
    void destroyed(Node* node) override;
    void destroyed(NetLine* line) override;
    void destroyed(NetPoint* point) override;

    // ---- editing ----
    void moveSelectedItems(int direction) override;
    void moveSelectedItems(int direction, Qt::KeyboardModifiers modifiers);
    void moveSelectedItems(const QPoint& offset);
    void removeSelectedItems() override;
    void endDrag() override;
    // The point kept in m_pressPoint, not a fresh reading of the cursor.
    QPoint currentPoint() const { return m_pressPoint; }
    QRect visible() const;
    void ensureNodeVisible(Node* node) override;
    void showEditMenu();

    // ---- nets and slot feedback ----
    Net* movingNet() const { return m_drawing.net(); }
    void createNet(NetDock* dock);
    void removeMovingNet();
    void highlightSlot(Slot* slot, Net* net);
    bool mouseMoveOnSlot(const QPoint& p);
    void showTooltip(Slot* slot, const QPoint& p);
    Slot* highlightedSlot() const { return m_highlighted; }
    const Tooltip* tooltip() const { return m_tooltip; }
    // A hidden band gives a null rectangle, whatever m_band still holds.
    QRect bandRect() const { return m_band.isShown() ? m_band.rect() : QRect(); }
    bool isDragging() const { return m_drag.isActive(); }
    Node* droppedNode() const { return m_dropped; }

    // ---- zoom and grid ----
    void zoomIn() override;
    void zoomOut() override;
    double zoomFaktor() const { return m_zoom; }
    bool isGridVisible() const override { return m_gridVisible; }
    unsigned gridspace() const override { return m_gridMultiplier; }
    void showGrid(bool on) override;
    void setGridspace(unsigned n);
    void expandGrid() override { setGridspace(m_gridMultiplier + 1); }
    // The subtraction is unsigned: the initial 2 passes 1, but 0 would pass the largest unsigned
    // value, not -1.
    void reduceGrid() override { setGridspace(m_gridMultiplier - 1); }

public slots:
    void removeNetPoint();
    void removeNetLine();
    void removeNode();
    void setSelectedNode(Node* node, bool add = false, bool update = false);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    // Qt sends the move, leave and drop events only after the enter event was accepted, and a drag
    // then ends in either a leave or a drop, not both.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // Every pointer starts as null, so a field that is not filled in reads as not hit.
    struct PressTarget
    {
        Node* node = nullptr;
        NetPoint* point = nullptr;
        Slot* slot = nullptr;
        NetLine* line = nullptr;
    };

    QPoint locate(QMouseEvent* e);
    PressTarget target() const;
    bool shiftHeld() const;
    static Qt::KeyboardModifiers heldModifiers();
    void selectOnPress(const PressTarget& t, bool shift);
    void startGesture(const PressTarget& t);
    void dragStep();
    void updateBandSelection();
    void doubleClickOnNode(Node* node);
    void insertNetPoint(NetLine* line);
    void zoomBy(double factor);
    void drawGrid();
    void dropNode();
    static void openDroppedFiles(const QMimeData* data);
    void sceneGone();
    // Hides QWidget::repaint, which is not virtual: a call through a QWidget pointer still runs
    // the toolkit's version.
    void repaint();

    StateBase* m_sheet;
    double m_zoom = 100.0;
    Tooltip* m_tooltip;
    // Members are built in the order declared and destroyed in reverse: while m_band, m_drag and
    // m_drawing are constructed, m_selection and m_hits do not exist yet.
    BandGesture m_band;
    DragGesture m_drag;
    NetDrawing m_drawing;
    SheetSelection m_selection;
    HitTest m_hits;
    QPoint m_pressPoint;
    Slot* m_highlighted = nullptr;
    // The block a palette drag over the view carries; it joins the sheet only on the drop.
    Node* m_dropped = nullptr;
    SelectionTakeOff* m_takeOff = nullptr; // while the selection is being deleted
    FocusEdge* m_focusEdge;
    bool m_gridVisible = false;
    unsigned m_gridMultiplier = 2;
};
