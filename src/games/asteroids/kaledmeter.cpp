/*
 * Converts a value into a number of lit LEDs and paints them from the left. Changing the range or
 * the LED count runs setValue again, so the lit number fits the new scale, and setValue repaints
 * only when that number changes.
 */
#include "kaledmeter.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

KALedMeter::KALedMeter(QWidget* parent) : QFrame(parent)
{
    setMinimumWidth(frameWidth() + 40);
}

void KALedMeter::setRange(int range)
{
    // At least 1, because setValue divides by it.
    m_range = std::max(range, 1);
    setValue(m_value);
    update();
}

void KALedMeter::setCount(int count)
{
    m_count = count <= 0 ? 1 : count;
    setMinimumWidth(2 * m_count + frameWidth());
    calcColorRanges();
    setValue(m_value);
    update();
}

// A LED lights as soon as the value enters its step, also when there are more LEDs than steps.
void KALedMeter::setValue(int value)
{
    m_value = std::clamp(value, 0, m_range);
    // Rounds up: with range 100 and 20 LEDs, value 5 lights one LED and value 6 lights two. The
    // wider type keeps the product from overflowing.
    const long long lit = (static_cast<long long>(m_value) * m_count + m_range - 1) / m_range;
    const int litLeds = static_cast<int>(std::clamp<long long>(lit, 0, m_count));
    if (litLeds != m_litLeds) {
        m_litLeds = litLeds;
        update();
    }
}

void KALedMeter::addColorRange(int percent, const QColor& colour)
{
    m_ranges.append({percent, 0, colour});
    calcColorRanges();
}

void KALedMeter::calcColorRanges()
{
    int sum = 0;
    for (ColorRange& r : m_ranges) {
        sum += r.percent * m_count / 100;
        r.lastLed = sum;
    }
}

QColor KALedMeter::ledColour(int j) const
{
    if (m_ranges.isEmpty())
        return palette().color(QPalette::WindowText);
    int range = 0;
    // LEDs beyond the last range's end take its colour.
    while (j > m_ranges[range].lastLed && range + 1 < m_ranges.size())
        ++range;
    return m_ranges[range].colour;
}

void KALedMeter::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    const int fw = frameWidth();
    // Trims the frame to a whole number of LEDs: width 100, frame width 2 and 20 LEDs give 84.
    const int w = (width() - fw - 2) / m_count * m_count + fw + 2;
    setFrameRect(QRect(0, 0, w, height()));
}

void KALedMeter::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    QPainter painter(this);
    drawContents(&painter);
}

void KALedMeter::drawContents(QPainter* painter)
{
    const QRect r = contentsRect();
    const int ledWidth = r.width() / m_count;
    for (int j = 0; j < m_litLeds; ++j) {
        painter->fillRect(r.left() + 1 + j * ledWidth, r.top() + 1, ledWidth - 1, r.height() - 2, ledColour(j));
    }
}
