/*
 * Draws a block's vectors into an off-screen picture and copies that picture to the screen.
 * refreshPixmap() gets a fresh copy of the vectors from the block and layers background, axes,
 * vector lines and foreground in that order. Painting never asks the block for anything, so new
 * vectors show only after a refresh followed by a repaint.
 */
#include "vectorviewdialogdraw.h"

#include "vectorview.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

int halfSide(QSize size)
{
    // Integer division rounds down: a widget of 201 by 120 gives 60.
    return std::min(size.width(), size.height()) / 2;
}

void drawCentred(QPainter& painter, const QImage& picture)
{
    if (!picture.isNull())
        painter.drawImage(QPoint(-(picture.width() / 2), -(picture.height() / 2)), picture);
}

} // namespace

VectorViewDialogDraw::VectorViewDialogDraw(QWidget* parent, VectorView* node) : QWidget(parent), m_node(node)
{
    // Every pixel comes from the picture, so the toolkit need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(100, 100);
}

QPoint VectorViewDialogDraw::origin(QSize size)
{
    const int half = halfSide(size);
    return QPoint(half, half);
}

QList<QLine> VectorViewDialogDraw::axes(QSize size)
{
    const QPoint o = origin(size);
    // The axes stop 6 pixels short of the square's edge: at 100 by 100 the origin is (50, 50), r
    // is 44 and the ends are (94, 50) and (50, 6).
    const int r = halfSide(size) - 6;
    return {QLine(o, o + QPoint(r, 0)), QLine(o, o - QPoint(0, r))};
}

// Screen y grows downward, so a vector's y is drawn negated; coordinates are cut toward zero.
QList<QLine> VectorViewDialogDraw::lines(QSize size, const std::vector<Vector>& vectors)
{
    const QPoint o = origin(size);
    const float m = float(halfSide(size) - 8);
    float longest = 0;
    for (const Vector& v : vectors)
        longest = std::max(longest, v.length());
    // Vectors all shorter than 1 are not enlarged to full size, and all-zero input never divides
    // by zero.
    if (!(longest >= 1))
        longest = 1;
    QList<QLine> result;
    for (const Vector& v : vectors) {
        // At 100 by 100, m is 42; a lone vector (3, 4) has length 5 and gives x = 25 and y = -33,
        // so its line ends at (75, 17).
        const float x = std::trunc(m * (v.getX() / longest));
        const float y = std::trunc(-m * (v.getY() / longest));
        // Converting a NaN or infinite float to int is undefined, so such a coordinate becomes 0.
        result.append(QLine(o, o + QPoint(std::isfinite(x) ? int(x) : 0, std::isfinite(y) ? int(y) : 0)));
    }
    return result;
}

void VectorViewDialogDraw::refreshPixmap()
{
    m_pixmap = QPixmap(size());
    m_pixmap.fill(palette().color(backgroundRole()));
    QPainter painter(&m_pixmap);
    // The shifted origin is for the centred picture only; axes() and lines() already return widget
    // coordinates, so it is restored before they are drawn.
    painter.save();
    painter.translate(origin(size()));
    drawCentred(painter, m_node->background());
    painter.restore();
    painter.drawLines(axes(size()));
    painter.setPen(QPen(Qt::red, 5, Qt::SolidLine));
    painter.drawLines(lines(size(), m_node->vectors()));
    painter.translate(origin(size()));
    drawCentred(painter, m_node->foreground());
}

void VectorViewDialogDraw::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& r : event->region())
        painter.drawPixmap(r, m_pixmap, r);
}

void VectorViewDialogDraw::resizeEvent(QResizeEvent*)
{
    // The buffer has to match the widget's size, since paintEvent copies each rectangle from the
    // same position in it.
    refreshPixmap();
}
