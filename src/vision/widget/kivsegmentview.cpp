/*
 * Paints either the accepted values of one channel or the axis below them; each setter stores its
 * state and requests a repaint.
 */
#include "kivsegmentview.h"

#include <QPainter>

#include <array>

KIVSegmentView::KIVSegmentView(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The 256 columns start at 5 and end at 260, which leaves 9 spare on the right.
    setMinimumSize(270, 20);
}

void KIVSegmentView::setSegmentColorIndex(const kiv::SegmentColorIndex& set)
{
    _set = set;
    update();
}

void KIVSegmentView::drawCoordinateSystem(bool on)
{
    _scale = on;
    update();
}

void KIVSegmentView::viewPixelValues(bool on)
{
    _showValues = on;
    update();
}

void KIVSegmentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (_scale)
        paintScale(painter);
    else
        paintStrip(painter);
}

void KIVSegmentView::paintStrip(QPainter& painter)
{
    painter.setPen(_showValues ? palette().color(QPalette::WindowText) : QColor(Qt::red));
    for (int v = 0; v < 256; ++v) {
        // With values switched off the set is ignored and all 256 bars are drawn.
        if (!_showValues || _set.at(static_cast<unsigned char>(v)))
            painter.drawLine(ORIGIN + v, 9, ORIGIN + v, 11);
    }
}

void KIVSegmentView::paintScale(QPainter& painter)
{
    static constexpr std::array<int, 4> coNumbers = {0, 100, 200, 255};
    painter.drawLine(ORIGIN, 4, ORIGIN + 255, 4);
    for (const int v : coNumbers) {
        painter.drawLine(ORIGIN + v, 2, ORIGIN + v, 6);
        // The text box is 100 wide and centred on the tick: for 100 it starts at 55, with its
        // middle at 105.
        painter.drawText(QRect(v - 45, 6, 100, 40), Qt::AlignHCenter | Qt::AlignTop, QString::number(v));
    }
}
