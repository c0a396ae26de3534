/*
 * Shows the map and turns Qt mouse events into the Pressed, Released, Moved, Entered and Left
 * events of MapViewItem. Poses come in as world coordinates, are shifted to the canvas and set on
 * a figure. When the set-pose figure moves, its signal comes back through on_robotMoved and leaves
 * in world coordinates. m_hover remembers the item under the mouse between events and is held
 * still during a drag. Scrolling, zooming, resizing and showing all end in calcContentsMoved,
 * which keeps the rulers in step.
 */
#include "mapview.h"

#include "focusedge.h"
#include "robotview.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

// The robot is built with flags 0 and the set pose with 3. The z values 0 and 2 leave room for the
// two levels each figure occupies, so the figures never interleave.
MapView::MapView(QWidget* parent)
    : QGraphicsView(parent),
      m_canvas(new QGraphicsScene(0, 0, CANVASSIZE, CANVASSIZE, this)),
      m_robot(std::make_unique<RobotView>(m_canvas, viewport(), 0, 34, 0, QBrush())),
      m_virtualRobot(std::make_unique<RobotView>(m_canvas, viewport(), 2, 30, 3, QBrush(Qt::cyan))),
      m_focusEdge(new FocusEdge(this))
{
    setScene(m_canvas);
    // setZoom centres the view itself, so Qt must not shift the contents as well when the
    // transform changes.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    connect(m_virtualRobot.get(), &RobotView::robotMoved, this, &MapView::on_robotMoved);
    // The rulers follow every scroll, by slider, wheel, keys or arrows alike.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &MapView::calcContentsMoved);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &MapView::calcContentsMoved);
    // Without tracking, Qt reports moves only while a button is held, and hovering could not
    // change the cursor.
    viewport()->setMouseTracking(true);
}

// The figures leave the canvas before it goes with the view's children.
MapView::~MapView()
{
    // The pointer refers to a part of a figure, so it is cleared before the figures are deleted.
    m_hover = nullptr;
    m_virtualRobot.reset();
    m_robot.reset();
}

double MapView::normalisedHeading(double phi)
{
    if (!std::isfinite(phi))
        return 0.0;
    // 450 becomes 90. 720 leaves no remainder and becomes 360, not 0, just as 360 itself is left
    // alone.
    if (phi > 360.0) {
        const double r = std::fmod(phi, 360.0);
        return r == 0.0 ? 360.0 : r;
    }
    // -90 becomes 270. A whole number of negative turns, such as -720, gives a remainder of
    // negative zero, which the comparison sends to plain 0.
    if (phi < 0.0) {
        const double r = std::fmod(phi, 360.0);
        return r < 0.0 ? r + 360.0 : 0.0;
    }
    return phi;
}

void MapView::setRobotPose(double x, double y, double phi)
{
    // World (12.9, -3.7) is cut to (12, -3) and lands on canvas (512, 503).
    const QPoint c = worldToCanvas(QPoint(int(std::trunc(x)), int(std::trunc(y))));
    m_robot->setPose(c.x(), c.y(), phi);
}

// The figure reports this move like one made with the mouse, so virtualRobotMoved is emitted here
// too, with the truncated coordinates.
void MapView::setVirtualRobotPose(double x, double y, double phi)
{
    const QPoint c = worldToCanvas(QPoint(int(std::trunc(x)), int(std::trunc(y))));
    m_virtualRobot->setPose(c.x(), c.y(), phi);
}

void MapView::on_robotMoved(double x, double y, double phi)
{
    // This undoes worldToCanvas in floating point. The heading is wrapped only here, as the figure
    // itself lets it run past a full turn.
    emit virtualRobotMoved(x - 500, 500 - y, normalisedHeading(phi));
}

void MapView::setBackground(const QPixmap& picture, int x, int y)
{
    QPixmap canvas(CANVASSIZE, CANVASSIZE);
    canvas.fill(Qt::white);
    if (!picture.isNull()) {
        QPainter painter(&canvas);
        // drawPixmap wants the upper-left corner. A picture 200 high placed at world (0, 0) starts
        // at canvas row 300, so its lower edge lies on row 500, which is world y 0.
        painter.drawPixmap(x + 500, 500 - picture.height() - y, picture);
    }
    m_background = canvas;
    // Drops any background the view has cached, which would otherwise be shown in place of the new
    // picture.
    resetCachedContent();
    viewport()->update();
}

void MapView::drawBackground(QPainter* painter, const QRectF& rect)
{
    // The area asked for can reach beyond the canvas when the view is larger than the map, and no
    // picture exists before the first setBackground.
    painter->fillRect(rect, Qt::white);
    if (!m_background.isNull())
        painter->drawPixmap(QPointF(0, 0), m_background);
}

void MapView::paintEvent(QPaintEvent* event)
{
    QGraphicsView::paintEvent(event);
    // Painted after the base class, or the map would cover the line.
    m_focusEdge->paint();
}

// The canvas point at the centre of the view stays at the centre.
void MapView::setZoom(double factor)
{
    if (!std::isfinite(factor) || factor <= 0.0)
        return;
    // Must be read before the transform changes, as the same viewport point maps elsewhere
    // afterwards.
    const QPointF centre = mapToScene(viewport()->rect().center());
    m_zoom = factor;
    setTransform(QTransform::fromScale(factor, factor));
    centerOn(centre);
    // Called directly because the corner can move while both scroll bars keep their values, in
    // which case they send no signal.
    calcContentsMoved();
}

void MapView::calcContentsMoved()
{
    // The row just below the last visible one is the lower edge. With zoom 1, no scrolling and a
    // height of 320, canvas (0, 320) gives world (-500, 180).
    const QPointF corner = mapToScene(QPoint(0, viewport()->height()));
    emit contentsMoved(corner.x() - 500.0, 500.0 - corner.y());
}

void MapView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    // Reports the corner once control is back in the event loop. With the view as context, the
    // call is dropped if the view is gone by then.
    QTimer::singleShot(0, this, &MapView::calcContentsMoved);
}

void MapView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    calcContentsMoved();
}

QPoint MapView::canvasPoint(const QMouseEvent* event) const
{
    const QPointF p = mapToScene(event->position().toPoint());
    // floor keeps the canvas units equally wide on both sides of zero: -0.4 belongs to unit -1,
    // where truncation would give 0.
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

// Front-most first: the set pose lies above the robot, each heading line below its disc.
MapViewItem* MapView::itemAt(const QPoint& canvasPoint) const
{
    // Tests the middle of the canvas unit, not its corner, which neighbouring units share.
    const QList<QGraphicsItem*> hits =
        m_canvas->items(QPointF(canvasPoint) + QPointF(0.5, 0.5), Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* item : hits) {
        if (auto* mapItem = dynamic_cast<MapViewItem*>(item))
            return mapItem;
    }
    return nullptr;
}

// A drag with the left button alone keeps its item even when the mouse outruns it.
void MapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = canvasPoint(event);
    const bool dragging = event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
    if (!dragging) {
        MapViewItem* under = itemAt(p);
        if (under != m_hover) {
            // Left goes out before Entered, so that the cursor set by the new item is the one that
            // stays.
            if (m_hover)
                m_hover->event(MapViewItem::Left, p, m_hover);
            m_hover = under;
            if (m_hover)
                m_hover->event(MapViewItem::Entered, p, m_hover);
        }
    }
    // Moved is sent while merely hovering too; the figure acts on it only after a Pressed.
    if (m_hover)
        m_hover->event(MapViewItem::Moved, p, m_hover);
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = canvasPoint(event);
    // The base class is not called, so the scene gets no mouse events and the figures are driven
    // by this protocol alone.
    if (MapViewItem* under = itemAt(p))
        under->event(MapViewItem::Pressed, p, under);
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = canvasPoint(event);
    // The dragged item may no longer be under the mouse, so it is told first. An item that is both
    // gets Released twice, which only clears its flag again.
    if (m_hover)
        m_hover->event(MapViewItem::Released, p, m_hover);
    if (MapViewItem* under = itemAt(p))
        under->event(MapViewItem::Released, p, under);
}

// Qt delivers the second press of a double click here and not to mousePressEvent, so it starts no
// drag.
void MapView::mouseDoubleClickEvent(QMouseEvent* /*event*/) {}

void MapView::leaveEvent(QEvent* event)
{
    QGraphicsView::leaveEvent(event);
    if (m_hover)
        m_hover->event(MapViewItem::Left, QPoint(), m_hover);
    m_hover = nullptr;
}
