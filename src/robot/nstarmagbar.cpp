/*
 * Paints the bar into a pixmap when the magnitude is set or the widget is resized; a repaint then
 * only copies the exposed rectangles from it.
 */
#include "nstarmagbar.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

NStarMagBar::NStarMagBar(QWidget* parent, unsigned fullScale) : QWidget(parent), m_fullScale(std::max(fullScale, 1u))
{
    draw();
}

void NStarMagBar::setMag(unsigned magnitude)
{
    m_magnitude = magnitude;
    draw();
}

// In 64 bits: the sensor's magnitudes reach 65535 and a tall widget would overflow 32.
int NStarMagBar::barHeight(unsigned magnitude, unsigned fullScale, int height)
{
    if (height <= 0 || fullScale == 0)
        return 0;
    // Near half scale in a widget 100 pixels high, 32768 * 100 / 65535 gives 50; a magnitude above
    // full scale is cut to the widget's height.
    const quint64 h = quint64(magnitude) * quint64(height) / fullScale;
    return int(std::min<quint64>(h, quint64(height)));
}

void NStarMagBar::draw()
{
    // A pixmap of zero size would be null and could not be painted on.
    m_picture = QPixmap(size().expandedTo(QSize(1, 1)));
    m_picture.fill(palette().color(backgroundRole()));
    const int h = barHeight(m_magnitude, m_fullScale, height());
    QPainter painter(&m_picture);
    painter.fillRect(QRect(0, height() - h, width(), h), Qt::green);
    painter.end();
    update();
}

void NStarMagBar::resizeEvent(QResizeEvent*)
{
    draw();
}

void NStarMagBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& r : event->region())
        painter.drawPixmap(r.topLeft(), m_picture, r);
}
