/*
 * Draws a node's icon and, on request, its execution-order number on top. Two pictures are held,
 * the plain icon and a crossed copy, and paint() picks one by the active flag. The crossed copy is
 * rebuilt only on switching off or when a new icon arrives while off, so it can be outdated while
 * the block is active.
 */
#include "nodepixmap.h"

#include "core/tesview.h"
#include "nodes/node/node.h"

#include <QGraphicsScene>
#include <QPainter>

namespace {
constexpr int LABELHEIGHT = 11;
}

NodePixmap::NodePixmap(QGraphicsScene* canvas, const QRect& rect, Node* node) : m_node(node)
{
    setZValue(TesView::NODEPIXMAPZ);
    setPen(Qt::NoPen);
    setRect(rect);
    hide();
    canvas->addItem(this);
}

// Keeps the offset within the node in m_rect, while the drawn rectangle starts at (0, 0). A
// changed corner takes effect only at the next move().
void NodePixmap::setRect(const QRect& rect)
{
    m_rect = rect;
    QGraphicsRectItem::setRect(0, 0, rect.width(), rect.height());
}

void NodePixmap::move(const QPoint& corner)
{
    setPos(corner + m_rect.topLeft());
}

void NodePixmap::setPixmap(const QPixmap& pixmap)
{
    m_icon = pixmap;
    if (!m_active)
        makeCrossed();
    update();
}

void NodePixmap::setNodeActive(bool on)
{
    m_active = on;
    if (!on)
        makeCrossed();
    update();
}

void NodePixmap::makeCrossed()
{
    m_crossed = m_icon;
    // A null pixmap cannot be painted on; the copy then stays null and paint() draws no icon.
    if (m_crossed.isNull())
        return;
    QPainter p(&m_crossed);
    p.setPen(QPen(Qt::red, 3, Qt::SolidLine));
    const int w = m_crossed.width(), h = m_crossed.height();
    p.drawLine(0, 0, w, h);
    p.drawLine(w, 0, 0, h);
}

void NodePixmap::showIndex(bool on)
{
    m_showLabel = on;
    update();
}

QFont NodePixmap::labelFont()
{
    return QFont(TesView::FONTFAMILY, 7);
}

QRect NodePixmap::indexLabelRect() const
{
    const int textWidth = QFontMetrics(labelFont()).boundingRect(QString::number(m_node->sortIndex())).width();
    // On an icon 25 pixels high the box starts at 12 - 5 = 7 and fills rows 7 to 17.
    const int h = int(rect().height());
    // Kept on the icon: the scene repaints only what the item claims.
    return QRect(2, h / 2 - LABELHEIGHT / 2, textWidth + 6, LABELHEIGHT) & rect().toRect();
}

// The number is drawn with the icon, so that it is always the block's present one.
void NodePixmap::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QPixmap& icon = m_active ? m_icon : m_crossed;
    if (!icon.isNull())
        painter->drawPixmap(0, 0, icon);
    if (!m_showLabel)
        return;
    const QRect box = indexLabelRect();
    painter->setFont(labelFont());
    painter->setPen(QPen(Qt::black, 1));
    painter->fillRect(box, TesView::DatatipBackgroundColor);
    // A one-pixel outline reaches one pixel past the right and bottom edges, hence the -1.
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->drawText(box.adjusted(3, 1, -3, 0), Qt::AlignCenter, QString::number(m_node->sortIndex()));
}
