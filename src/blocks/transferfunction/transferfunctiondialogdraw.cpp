/*
 * Draws the characteristic into a pixmap and turns mouse actions into changes of the block's
 * points. refreshPixmap sets the plot rectangle and redraws the curve; paintEvent just copies the
 * result. value2pixel and pixel2value depend on that rectangle and on the block's current range,
 * so a refresh must come before their use. After a change the mouse handlers call
 * selectionChanged, which redraws and informs the dialog, while setSelected, the dialog's way in,
 * only redraws.
 */
#include "transferfunctiondialogdraw.h"

#include "transferfunction.h"
#include "transferfunctiondialog.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Computed wide, so ends from a file anywhere in the int range cannot overflow.
double span(int min, int max)
{
    const double s = double(max) - double(min);
    // Equal or reversed ends count as 1 apart, which avoids a division by zero: points (0, 0) and
    // (1, 0) loaded without range values leave both y ends at 0.
    return s > 0 ? s : 1.0;
}

// A pixel far outside the widget is as good as any other there, and stays an int.
int toPixel(double v)
{
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(v, -1.0e6, 1.0e6));
}

} // namespace

TransferFunctionDialogDraw::TransferFunctionDialogDraw(QWidget* parent, TransferFunction* node,
                                                       TransferFunctionDialog* dialog)
    : QWidget(parent), m_node(node), m_dialog(dialog)
{
    // Qt then skips erasing the background, so the pixmap has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 100);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    setSizePolicy(policy);
}

void TransferFunctionDialogDraw::setSelected(int index)
{
    m_selection = index;
    refreshPixmap();
}

QPoint TransferFunctionDialogDraw::value2pixel(const Point& p) const
{
    // Each coordinate becomes its share of the range: over -2 to 2, a value of 1 gives 0.75. On a
    // plot 200 wide and 100 high that is 150 pixels from the left and, as pixel rows count
    // downwards, 25 from the top.
    const float rx = float((double(p.x) - m_node->xMin()) / span(m_node->xMin(), m_node->xMax()));
    const float ry = float((double(p.y) - m_node->yMin()) / span(m_node->yMin(), m_node->yMax()));
    const double w = m_plotRect.width();
    const double h = m_plotRect.height();
    return QPoint(m_plotRect.left() + toPixel(std::trunc(w * rx)), m_plotRect.top() + toPixel(std::trunc(h - h * ry)));
}

Point TransferFunctionDialogDraw::pixel2value(QPoint q) const
{
    // Reverses value2pixel: 150 * 4 / 200 - 2 gives 1 again. A plot size of 0 or less, in a widget
    // smaller than its margins, is divided as 1.
    const QPoint d = q - m_plotRect.topLeft();
    const float px = float(d.x() * span(m_node->xMin(), m_node->xMax()));
    const float py = float((m_plotRect.height() - d.y()) * span(m_node->yMin(), m_node->yMax()));
    return Point(float(px / std::max(1, m_plotRect.width()) + m_node->xMin()),
                 float(py / std::max(1, m_plotRect.height()) + m_node->yMin()));
}

int TransferFunctionDialogDraw::pick(QPoint pos) const
{
    // Both positions use the same scale, so the reach in pixels does not depend on the range; of
    // several points within it the lowest index wins.
    return m_node->findPoint(pixel2value(pos), pixel2value(pos + m_pickOffset));
}

// ---- drawing ---------------------------------------------------------------------------------

void TransferFunctionDialogDraw::refreshPixmap()
{
    m_plotRect = QRect(MARGIN, MARGIN, width() - 2 * MARGIN, height() - 2 * MARGIN);
    m_pixmap = QPixmap(size());
    m_pixmap.fill(palette().color(backgroundRole()));
    QPainter painter(&m_pixmap);
    drawAxes(painter);
    drawCurve(painter);
    painter.end();
    update();
}

void TransferFunctionDialogDraw::drawAxes(QPainter& painter) const
{
    const int left = m_plotRect.left();
    const int bottom = m_plotRect.bottom();
    painter.setBrush(Qt::black);
    painter.drawLine(left, bottom, left + m_plotRect.width(), bottom);
    painter.drawPolygon(m_xArrow.translated(left + m_plotRect.width(), bottom));
    painter.drawLine(left, bottom, left, bottom - m_plotRect.height());
    painter.drawPolygon(m_yArrow.translated(left, bottom - m_plotRect.height()));
}

// Flat from the left edge to the first point, through the points, flat on to the right edge, as
// the block's output runs outside its points.
void TransferFunctionDialogDraw::drawCurve(QPainter& painter) const
{
    const QList<Point> points = m_node->points();
    if (points.isEmpty())
        return;
    QPoint from(m_plotRect.left(), value2pixel(points.first()).y());
    for (int i = 0; i < points.size(); ++i) {
        const QPoint p = value2pixel(points.at(i));
        painter.setPen(Qt::NoPen);
        painter.setBrush(i == m_selection ? Qt::green : Qt::red);
        painter.drawEllipse(QRect(p - QPoint(4, 4), QSize(8, 8)));
        painter.setPen(Qt::black);
        painter.drawLine(from, p);
        from = p;
    }
    painter.drawLine(from, QPoint(m_plotRect.right(), from.y()));
}

void TransferFunctionDialogDraw::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& r : event->region())
        painter.drawPixmap(r, m_pixmap, r);
}

void TransferFunctionDialogDraw::resizeEvent(QResizeEvent*)
{
    // Qt also sends a resize event before a widget is first shown, so the plot rectangle and
    // pixmap exist by the first paint.
    refreshPixmap();
}

// ---- mouse -----------------------------------------------------------------------------------

void TransferFunctionDialogDraw::selectionChanged()
{
    refreshPixmap();
    // The dialog answers through setSelected, which may change m_selection: of two equal points it
    // chooses the first.
    if (m_dialog)
        m_dialog->updateControls(m_selection);
}

void TransferFunctionDialogDraw::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int hit = pick(pos);
    if (event->button() == Qt::LeftButton) {
        if (hit < 0)
            return;
        m_selection = hit;
        selectionChanged();
        m_dragging = true;
    } else if (event->button() == Qt::RightButton) {
        // The point row keeps its point until a menu action updates it.
        m_selection = hit;
        QMenu menu(this);
        if (hit >= 0) {
            refreshPixmap();
            menu.addAction(QObject::tr("Remove"), this, &TransferFunctionDialogDraw::removePoint);
        } else {
            // Stored before the menu opens, because addPoint runs while the menu is still
            // executing and reads it.
            m_menuPos = pos;
            menu.addAction(QObject::tr("Add"), this, &TransferFunctionDialogDraw::addPoint);
        }
        menu.addAction(QObject::tr("Cancel"));
        showMenu(menu);
    }
}

void TransferFunctionDialogDraw::showMenu(QMenu& menu)
{
    menu.exec(QCursor::pos());
}

// The point's centre follows the pointer; the block keeps it between its neighbours and in range.
void TransferFunctionDialogDraw::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || m_selection < 0)
        return;
    // Without widening the scale stands still, so a pixel keeps its value throughout the drag.
    if (m_node->movePoint(m_selection, pixel2value(event->position().toPoint()), false))
        edited();
    selectionChanged();
}

void TransferFunctionDialogDraw::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

// The new point is found again on the scale after the addition, which a widened range changes.
void TransferFunctionDialogDraw::addPoint()
{
    // Converted before the addition, which may change the scale: a click in the margin at x 2.1
    // over -2 to 2 widens the maximum to 3.
    const Point p = pixel2value(m_menuPos);
    if (m_node->addPoint(p) < 0)
        return;
    edited();
    m_selection = m_node->findPoint(p, pixel2value(m_menuPos + m_pickOffset));
    selectionChanged();
}

void TransferFunctionDialogDraw::removePoint()
{
    if (!m_node->removePoint(m_selection))
        return;
    edited();
    // The old index may now name another point or none; 0 is valid because the block keeps at
    // least two.
    m_selection = 0;
    selectionChanged();
}

void TransferFunctionDialogDraw::edited()
{
    if (m_dialog)
        m_dialog->setEdited();
}
