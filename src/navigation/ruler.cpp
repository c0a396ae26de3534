#include "ruler.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// More ticks than any screen holds: a bound for the drawing loop, whatever the numbers.
constexpr int MAXTICKS = 10000;

} // namespace

Ruler::Ruler(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), m_orientation(orientation)
{
    if (orientation == Qt::Horizontal) {
        setFixedHeight(THICKNESS);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(THICKNESS);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    refreshPixmap();
}

double Ruler::firstTick(double start, double spacing)
{
    const double q = start / spacing;
    const double multiple = q == std::floor(q) ? q : std::floor(q) + 1.0;
    // + 0.0 turns a negative zero into zero, so the label never reads "-0.0".
    return multiple * spacing + 0.0;
}

int Ruler::tickPosition(int offset, double zoom, double start, double spacing, int index)
{
    const double base = offset + std::trunc(zoom * (firstTick(start, spacing) - start));
    return int(std::trunc(base + zoom * spacing * index));
}

QString Ruler::label(double value)
{
    QString text = QString::number(value, 'f', 2);
    while (text.size() > 4) {
        text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
            break;
        }
    }
    return text;
}

void Ruler::setStart(double start, int offset)
{
    if (start == m_start)
        return;
    m_start = start;
    m_offset = offset;
    refreshPixmap();
    update();
}

void Ruler::setZoom(double factor)
{
    if (!std::isfinite(factor) || factor <= 0.0)
        return;
    m_zoom = factor;
    refreshPixmap();
    update();
}

// A vertical ruler is drawn lying down and turned by the painter, so its left end becomes the
// bottom and its tick side faces the map on the right.
void Ruler::refreshPixmap()
{
    const bool vertical = m_orientation == Qt::Vertical;
    const int length = vertical ? height() : width();
    const int thickness = vertical ? width() : height();
    m_pixmap = QPixmap(qMax(1, width()), qMax(1, height()));
    m_pixmap.fill(palette().color(backgroundRole()));
    QPainter painter(&m_pixmap);
    if (vertical) {
        painter.translate(0, length);
        painter.rotate(-90);
    }
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(QFont(QStringLiteral("Tahoma"), 6, QFont::Bold));
    drawRuler(&painter, length, thickness);
}

void Ruler::drawRuler(QPainter* painter, int length, int height)
{
    m_spacing = tickSpacing(m_zoom);
    m_first = firstTick(m_start, m_spacing);
    for (int i = 0; i < MAXTICKS; ++i) {
        if (!drawMajTick(painter, i, m_first + m_spacing * i, length, height))
            break;
    }
}

bool Ruler::drawMajTick(QPainter* painter, int index, double value, int length, int height)
{
    const int p = tickPosition(m_offset, m_zoom, m_start, m_spacing, index);
    if (p > length || p < 0)
        return false;
    painter->drawLine(p, height - 1, p, height - 8);
    const QString text = label(value);
    const QRect needed = painter->boundingRect(QRect(0, 0, 200, 9), Qt::AlignCenter, text);
    QRect box(QPoint(0, 0), needed.size());
    box.moveCenter(QPoint(p, height - 13));
    // A label at either end of the ruler is pushed inwards rather than cut by the ruler's edge.
    if (box.left() < 0)
        box.moveLeft(0);
    else if (box.right() >= length)
        box.moveRight(length - 1);
    painter->drawText(box, Qt::AlignCenter, text);
    return true;
}

void Ruler::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& r : event->region())
        painter.drawPixmap(r.topLeft(), m_pixmap, r);
}

void Ruler::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refreshPixmap();
}
