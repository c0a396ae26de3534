/*
 * Asks for a repaint of the area's viewport when the focus changes or a focused area scrolls. The
 * line itself is drawn in paint(), which checks the focus anew, so the same repaint shows or
 * removes it.
 */
#include "focusedge.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>

namespace {

// Wide enough to be seen along the edge of a large area.
constexpr int LINEWIDTH = 2;

} // namespace

// As a child of the area, the object is deleted with it and can be found by isOn().
FocusEdge::FocusEdge(QAbstractScrollArea* area) : QObject(area), m_area(area), m_viewport(area->viewport())
{
    area->installEventFilter(this);
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (m_area->hasFocus())
                repaint();
        });
    }
}

bool FocusEdge::isOn(const QWidget& widget)
{
    // Direct children only: an edge on an area nested inside the widget does not count.
    return widget.findChild<FocusEdge*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

void FocusEdge::paint() const
{
    if (!m_area->hasFocus())
        return;
    QPainter painter(m_area->viewport());
    // The window's colour: an area may colour its own highlight (the constants table's is red).
    const QColor colour = m_area->window()->palette().color(QPalette::Active, QPalette::Highlight);
    painter.setPen(QPen(colour, LINEWIDTH, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The pen is centred on its path: at a width of 2, an inset of 1 keeps the outer half from
    // being clipped.
    const qreal inset = LINEWIDTH / 2.0;
    painter.drawRect(QRectF(m_area->viewport()->rect()).adjusted(inset, inset, -inset, -inset));
}

bool FocusEdge::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        repaint();
    return QObject::eventFilter(watched, event);
}

void FocusEdge::repaint() const
{
    if (m_viewport)
        m_viewport->update();
}
