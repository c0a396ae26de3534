/*
 * Renders a text once into a pixmap, so that later repaints only copy it. The size of m_pixmap is
 * also the item's bounds. The item starts hidden, and setting a text does not show it.
 */
#include "tooltip.h"

#include "core/tesview.h"

#include <QPainter>

namespace {
constexpr int AREAWIDTH = 400;
constexpr int AREAHEIGHT = 60;
constexpr int PADDING = 3;
} // namespace

Tooltip::Tooltip()
{
    setZValue(TesView::TOOLTIPZ);
    hide();
}

// The box is measured in a fixed area; a longer text is cut at the area's edge.
void Tooltip::setText(const QString& text)
{
    QPixmap area(AREAWIDTH, AREAHEIGHT);
    area.fill(Qt::transparent);
    QPainter painter(&area);
    painter.setFont(QFont(TesView::FONTFAMILY, 8));
    const QRect bounds = painter.boundingRect(QRect(0, 0, AREAWIDTH, AREAHEIGHT), Qt::AlignCenter, text);
    // A text measured 50 by 12 gets a 56 by 18 box; one 398 wide would need 404 and is held to
    // 400.
    const int w = std::min(bounds.width() + 2 * PADDING, AREAWIDTH);
    const int h = std::min(bounds.height() + 2 * PADDING, AREAHEIGHT);
    painter.fillRect(QRect(0, 0, w, h), TesView::TooltipBackgroundColor);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRect(0, 0, w - 1, h - 1));
    painter.drawText(QRect(PADDING, PADDING, w - 2 * PADDING, h - 2 * PADDING), Qt::AlignCenter, text);
    painter.end();
    // Must come before m_pixmap changes, since boundingRect follows its size and the scene needs
    // the old bounds first.
    prepareGeometryChange();
    m_pixmap = area.copy(0, 0, w, h);
    update();
}

QRectF Tooltip::boundingRect() const
{
    return QRectF(QPointF(0, 0), QSizeF(m_pixmap.size()));
}

void Tooltip::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->drawPixmap(0, 0, m_pixmap);
}
