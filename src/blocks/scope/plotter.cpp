#include "plotter.h"

#include "scope.h"

#include <QApplication>
#include <QClipboard>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

Plotter::Plotter(QWidget* parent, Scope* scope) : QWidget(parent), m_scope(scope)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(2);
    setSizePolicy(policy);
    setMinimumSize(100, 100);
    m_leftArrow << QPoint(0, 0) << QPoint(-7, -3) << QPoint(-7, 3);
    m_rightArrow << QPoint(0, 0) << QPoint(7, -3) << QPoint(7, 3);
    refreshPixmap();
}

// Adding a panel beside the plot keeps the plot's size rather than shrinking it to a default.
QSize Plotter::sizeHint() const
{
    return testAttribute(Qt::WA_Resized) ? size() : QSize(300, 200);
}

float Plotter::yFactor(unsigned ch) const
{
    Q_ASSERT_X(ch < Scope::numChannels, "Plotter", "channel < node->numChannels");
    return m_yFactor[ch % Scope::numChannels];
}

QString Plotter::legend() const
{
    QString text;
    for (unsigned ch = 0; ch < Scope::numChannels; ++ch)
        text += QStringLiteral("C%1:").arg(ch) + m_scope->yScaleString(ch) + QLatin1Char(' ');
    return text + QStringLiteral("T:") + m_scope->timeScaleString();
}

void Plotter::refreshPixmap()
{
    m_plotRect = QRect(21, 2, width() - 42, height() - 14);
    m_xFactor = double(m_plotRect.width()) / (10.0 * m_scope->msPerDiv());
    for (unsigned ch = 0; ch < Scope::numChannels; ++ch)
        m_yFactor[ch] = float(m_plotRect.height()) * 1.0f / (m_scope->channel(ch).yScale * 10.0f);
    m_yCentre = m_plotRect.center().y();

    m_pixmap = QPixmap(size());
    m_pixmap.fill(palette().window().color());
    QPainter painter(&m_pixmap);
    drawGrid(&painter);
    drawArrows(&painter);
    drawCurves(&painter);
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    painter.drawText(2, m_plotRect.bottom() + 12, legend());
    update();
}

// A value that is no number sits on the centre line; everything else is held to the plot area
// before it becomes a whole pixel.
int Plotter::yValue2pixel(unsigned ch, float v) const
{
    const double row = -double(v) * double(yFactor(ch)) + m_yCentre;
    if (std::isnan(row))
        return m_yCentre;
    return int(std::clamp(std::trunc(row), double(m_plotRect.top()), double(m_plotRect.bottom())));
}

void Plotter::drawGrid(QPainter* p)
{
    p->setPen(QPen(palette().dark().color().lighter(150), 0, Qt::SolidLine));
    const QRect& r = m_plotRect;
    for (int i = 0; i < 9; ++i) {
        const int x = r.left() + (i + 1) * r.width() / 10;
        const int y = r.bottom() - (i + 1) * r.height() / 10;
        p->drawLine(x, r.top(), x, r.bottom());
        p->drawLine(r.left(), y, r.right(), y);
    }
    p->drawRect(r);
}

void Plotter::drawArrow(QPainter* p, const QPolygon& arrow, unsigned ch, int x, float value)
{
    p->setBrush(Scope::channelColor(ch));
    p->translate(x, yValue2pixel(ch, value));
    p->drawPolygon(arrow);
    p->resetTransform();
    p->setBrush(Qt::black);
}

void Plotter::drawArrows(QPainter* p)
{
    for (unsigned ch = 0; ch < Scope::numChannels; ++ch) {
        const ScopeChannel& c = m_scope->channel(ch);
        if (c.enable)
            drawArrow(p, m_leftArrow, ch, m_plotRect.left() - 7 - 4 * int(ch), c.yOffset * c.yScale);
    }
    for (unsigned ch = 0; ch < Scope::numChannels; ++ch) {
        const ScopeChannel& c = m_scope->channel(ch);
        if (c.enable && c.trigger != Scope::OFF)
            drawArrow(p, m_rightArrow, ch, m_plotRect.right() + 7 + 4 * int(ch), c.triggerLevel * c.yScale);
    }
}

void Plotter::drawCurves(QPainter* p)
{
    for (unsigned ch = 0; ch < Scope::numChannels; ++ch) {
        if (!m_scope->channel(ch).enable)
            continue;
        p->setPen(QPen(Scope::channelColor(ch), 2, Qt::SolidLine));
        p->drawPolyline(curve(ch));
    }
}

// Each sample is placed by its whole time from the edge, rounded once: rounding every interval
// on its own would add up its error over the plot, as a time axis that shrinks or grows.
int Plotter::timeWidth(double msecs) const
{
    return int(std::min(std::round(msecs * m_xFactor), double(m_plotRect.width())));
}

QPolygon Plotter::curve(unsigned ch) const
{
    const ScopeChannel& c = m_scope->channel(ch);
    const double shift = std::trunc(double(c.yOffset) * double(c.yScale) * double(yFactor(ch)));
    const int off = int(std::clamp(shift, -1e6, 1e6));
    const int start = c.triggerPoint;
    QPolygon points = start < 0 ? freeRunningCurve(ch) : triggeredCurve(ch, start);
    points.translate(0, -off);
    return points;
}

// Newest sample at the right edge, going back in time until the left edge, the first slot
// without a sample, or the whole buffer. A slot without a sample is no value of 0: the curve ends
// on the level of the last sample instead of dropping to the centre line.
QPolygon Plotter::freeRunningCurve(unsigned ch) const
{
    const CyclicBuffer<PlotPoint>& samples = m_scope->channel(ch).samples;
    QPolygon points;
    int x = m_plotRect.right();
    double elapsed = 0;
    PlotPoint point = samples.rget(0);
    int y = yValue2pixel(ch, point.value);
    for (unsigned k = 0; k + 1 < samples.count() && x != m_plotRect.left() && point.msecs != -1; ++k) {
        if (points.isEmpty())
            points << QPoint(x, y);
        elapsed += point.msecs;
        x = std::max(m_plotRect.right() - timeWidth(elapsed), m_plotRect.left());
        point = samples.rget(k + 1);
        points << QPoint(x, y);
        if (point.msecs == -1)
            break;
        y = yValue2pixel(ch, point.value);
        points << QPoint(x, y);
    }
    return points;
}

// The recording since the trigger from the left edge, going forward in time.
QPolygon Plotter::triggeredCurve(unsigned ch, int start) const
{
    const CyclicBuffer<PlotPoint>& samples = m_scope->channel(ch).samples;
    QPolygon points;
    int x = m_plotRect.left();
    double elapsed = 0;
    PlotPoint point = samples.at(unsigned(start));
    int y = yValue2pixel(ch, point.value);
    for (unsigned j = 0; j + 1 < samples.count() && x != m_plotRect.right() && point.msecs != -1; ++j) {
        if (points.isEmpty())
            points << QPoint(x, y);
        elapsed += point.msecs;
        x = std::min(m_plotRect.left() + timeWidth(elapsed), m_plotRect.right());
        point = samples.at(unsigned(start) + j + 1);
        points << QPoint(x, y);
        if (point.msecs == -1)
            break;
        y = yValue2pixel(ch, point.value);
        points << QPoint(x, y);
    }
    return points;
}

void Plotter::timescaleChanged()
{
    refreshPixmap();
}

void Plotter::paramsChanged(unsigned ch)
{
    Q_ASSERT_X(ch < Scope::numChannels, "Plotter", "channel < node->numChannels");
    refreshPixmap();
}

void Plotter::onCopy()
{
    QApplication::clipboard()->setPixmap(m_pixmap, QClipboard::Clipboard);
}

void Plotter::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& r : event->region())
        painter.drawPixmap(r, m_pixmap, r);
}

void Plotter::resizeEvent(QResizeEvent*)
{
    refreshPixmap();
}
