/*
 * Draws one period of the signal into a pixmap, from which paintEvent() only copies.
 * refreshPixmap() takes a fresh copy of the block's settings, lays out the axes and then draws; it
 * has to be called after every change of the settings or the wave. value2pixel() depends on that
 * copy and layout, so layOut() must run before anything is drawn.
 */
#include "siggenplotter.h"

#include "siggen.h"

#include "core/tesview.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QString label(double v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

SiggenPlotter::SiggenPlotter(QWidget* parent, Siggen* block) : QWidget(parent), m_block(block)
{
    // Qt then does not clear the background, so the pixmap has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(150, 90);
    refreshPixmap();
}

// m_zeroY is where the time axis is drawn, m_baseY where the value 0 lands. They coincide for the
// sine; for the other waves the axis lies 15 pixels below the value 0.
void SiggenPlotter::layOut(int wave)
{
    // Leaves room for labels at the left and below. At 150 x 90 the plot spans x 35 to 139 and y
    // 10 to 69, which puts the period tick at 124, m_lowY at 54 and m_highY at 25.
    m_plotRect = QRect(35, 10, width() - 45, height() - 30);
    const float amplitude = m_settings.amplitude;
    m_lowY = m_plotRect.bottom() - 15;
    m_highY = m_plotRect.top() + 15;
    if (wave == Siggen::SINE) {
        m_zeroY = m_plotRect.center().y();
        m_baseY = m_zeroY;
        // The sine swings by half the amplitude around its centre line, so the ticks carry -10 and
        // 10 for an amplitude of 20.
        m_lowLabel = label(-0.5 * double(amplitude));
        m_highLabel = label(0.5 * double(amplitude));
    } else {
        m_zeroY = m_plotRect.bottom();
        m_baseY = m_lowY;
        m_lowLabel = QStringLiteral("0");
        m_highLabel = label(double(amplitude));
    }
    m_periodX = m_plotRect.right() - 15;
    m_periodLabel = label(double(1000.0f / m_settings.frequency));
}

void SiggenPlotter::refreshPixmap()
{
    m_settings = m_block->settings();
    const int wave = m_block->getDescriptor().getSubType();
    layOut(wave);
    m_pixmap = QPixmap(size());
    m_pixmap.fill(palette().window().color());
    QPainter painter(&m_pixmap);
    drawAxes(&painter);
    drawCurve(&painter, wave);
    update();
}

QPoint SiggenPlotter::value2pixel(float t, float v) const
{
    // The frequency over 1000 is the reciprocal of the period in ms: at 0.5 Hz, t = 1000 lies
    // halfway between the left edge and the period tick.
    const float x =
        float(m_plotRect.left()) + float(m_periodX - m_plotRect.left()) * (m_settings.frequency / 1000.0f) * t;
    // One full amplitude spans the distance between the two ticks. With the base at 54 and ticks
    // at 54 and 25, the value 20 of 20 lands on 25.
    float y = float(m_baseY) - v * float(m_lowY - m_highY) / m_settings.amplitude;
    // Only indexes far off the ladders in a damaged file give an amplitude of 0 or beyond float, or
    // a pulse width far beyond the period; such points are held where a pixel can still hold them.
    if (!std::isfinite(y))
        y = float(m_baseY);
    return {int(std::clamp(x, -1e6f, 1e6f)), int(std::clamp(y, -1e6f, 1e6f))};
}

void SiggenPlotter::drawAxes(QPainter* p)
{
    p->setBrush(Qt::black);
    p->setPen(Qt::black);
    const QRect& r = m_plotRect;
    p->drawLine(r.bottomLeft(), r.topLeft());
    p->drawLine(r.left(), m_zeroY, r.right(), m_zeroY);
    p->drawLine(r.left() - 1, m_lowY, r.left() - 6, m_lowY);
    p->drawLine(r.left() - 1, m_highY, r.left() - 6, m_highY);
    p->drawLine(m_periodX, m_zeroY + 1, m_periodX, m_zeroY + 6);
    p->setFont(QFont(TesView::FONTFAMILY, 8));
    // The box ends left of the tick marks; without clipping, a text larger than its 26 x 8 pixels
    // is still drawn whole.
    p->drawText(QRect(0, m_lowY - 4, 26, 8), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, m_lowLabel);
    p->drawText(QRect(0, m_highY - 4, 26, 8), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, m_highLabel);
    p->drawText(QRect(m_periodX - 17, m_zeroY + 9, 35, 8), Qt::AlignCenter | Qt::TextDontClip, m_periodLabel);
}

void SiggenPlotter::drawCurve(QPainter* p, int wave)
{
    p->setPen(Qt::red);
    // The square wave is drawn from its pulse width, not sampled, so its falling edge need not lie
    // on a 20-ms step.
    if (wave == Siggen::SQUARE) {
        const float pw = float(m_settings.pulseWidth);
        const float a = m_settings.amplitude;
        p->drawLine(value2pixel(0, a), value2pixel(pw, a));
        p->drawLine(value2pixel(pw, 0), value2pixel(pw, a));
        const QPoint low = value2pixel(pw, 0);
        p->drawLine(low, QPoint(m_periodX, low.y()));
    } else if (wave == Siggen::RAMP || wave == Siggen::SINE) {
        drawStaircase(p, wave);
    }
}

// The program samples the signal once per 20-ms cycle at best, so the preview shows those steps.
void SiggenPlotter::drawStaircase(QPainter* p, int wave)
{
    QPoint previous = value2pixel(0, 0);
    // The end of the period is included, a phase that phaseAt() does not return for these periods;
    // it lets the ramp finish at its full amplitude. At 25 Hz the samples are 0, 20 and 40 ms.
    for (unsigned t = 0; float(t) <= m_settings.period; t += 20) {
        const float v = Siggen::sample(wave, m_settings, t, 0);
        const QPoint next = value2pixel(float(t), v);
        // Holds the old value up to the new sample's time, then jumps, as the output does between
        // cycles.
        p->drawLine(previous, QPoint(next.x(), previous.y()));
        p->drawLine(QPoint(next.x(), previous.y()), next);
        previous = next;
    }
}

void SiggenPlotter::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& r : event->region())
        painter.drawPixmap(r, m_pixmap, r);
}

void SiggenPlotter::resizeEvent(QResizeEvent*)
{
    // The pixmap must match the widget's size, because paintEvent() uses the same rectangle for
    // source and target.
    refreshPixmap();
}
