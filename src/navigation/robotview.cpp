/*
 * Joins a disc and a heading line into one figure that the mouse can move and turn. Events from
 * the two parts arrive in event(), where the source decides between moving and turning. Every
 * change of pose, by code or by mouse, goes through setPose and emits robotMoved; placedByHand
 * follows only for the mouse. Positions are canvas coordinates throughout.
 */
#include "robotview.h"

#include "robotviewcircle.h"
#include "robotviewheading.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QPixmap>
#include <QWidget>

RobotView::RobotView(QGraphicsScene* canvas, QWidget* view, int z, int diameter, int flags, const QBrush& brush)
    : MapViewItem(flags, nullptr),
      m_view(view),
      m_circle(new RobotViewCircle(this, diameter, brush)),
      m_heading(new RobotViewHeading(this))
{
    // The figure takes two levels, z and z + 1, so another figure needs a z at least 2 away to
    // stay wholly above or below.
    m_heading->setZValue(z);
    m_circle->setZValue(z + 1);
    canvas->addItem(m_heading);
    canvas->addItem(m_circle);
    rotateCursor();
}

// The items leave their scene as they go.
RobotView::~RobotView()
{
    delete m_circle;
    delete m_heading;
}

// Made once, from the first figure on, and kept for the life of the program.
const QCursor& RobotView::rotateCursor()
{
    static const QCursor* cursor = [] {
        const QPixmap picture(QStringLiteral(":/images/rotate.png"));
        // If the picture cannot be loaded, a cross serves instead. The hot spot is the picture's
        // middle.
        return picture.isNull() ? new QCursor(Qt::CrossCursor)
                                : new QCursor(picture, picture.width() / 2, picture.height() / 2);
    }();
    return *cursor;
}

void RobotView::setPose(double x, double y, double phi)
{
    m_circle->setPos(x, y);
    m_heading->setHeading(x, y, phi);
    emit robotMoved(x, y, phi);
}

void RobotView::pose(double* x, double* y, double* phi) const
{
    *x = m_circle->x();
    *y = m_circle->y();
    *phi = m_heading->heading();
}

void RobotView::moveBy(const QPoint& d)
{
    setPose(m_circle->x() + d.x(), m_circle->y() + d.y(), m_heading->heading());
}

void RobotView::rotateBy(const QPoint& d)
{
    // Only vertical movement turns the figure, one degree per canvas unit. The sum is not wrapped,
    // so the heading can leave 0 to 360.
    setPose(m_circle->x(), m_circle->y(), m_heading->heading() + d.y());
}

void RobotView::event(int type, const QPoint& point, MapViewItem* source)
{
    // Events from any other source are ignored.
    if (source == m_circle)
        circleEvent(type, point);
    else if (source == m_heading)
        headingEvent(type, point);
}

void RobotView::circleEvent(int type, const QPoint& point)
{
    switch (type) {
    case Pressed:
        m_moving = true;
        m_last = point;
        break;
    case Released:
        m_moving = false;
        break;
    case Moved:
        if (m_moving) {
            // Moving by the difference since the last point keeps the disc from jumping its centre
            // to the mouse when it is gripped near the rim.
            moveBy(point - m_last);
            m_last = point;
            emit placedByHand();
        }
        break;
    case Entered:
        setCursor(QCursor(Qt::SizeAllCursor));
        break;
    case Left:
        setCursor(QCursor(Qt::ArrowCursor));
        break;
    }
}

void RobotView::headingEvent(int type, const QPoint& point)
{
    switch (type) {
    case Pressed:
        m_rotating = true;
        m_last = point;
        break;
    case Released:
        m_rotating = false;
        break;
    case Moved:
        if (m_rotating) {
            // The difference is taken the other way round than for the disc, because canvas y
            // grows downwards: dragging up by 10 adds 10 degrees.
            rotateBy(m_last - point);
            m_last = point;
            // Sent after robotMoved, so a receiver already has the new pose.
            emit placedByHand();
        }
        break;
    case Entered:
        setCursor(rotateCursor());
        break;
    case Left:
        setCursor(QCursor(Qt::ArrowCursor));
        break;
    }
}

void RobotView::setCursor(const QCursor& cursor)
{
    if (m_view)
        m_view->setCursor(cursor);
}
