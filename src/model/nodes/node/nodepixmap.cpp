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
    if (on)
        paintLabel();
    update();
}

void NodePixmap::paintLabel()
{
    const QString text = QString::number(m_node->sortIndex());
    QPixmap canvas(25, 25);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setFont(QFont(TesView::FONTFAMILY, 7));
    const int tw = p.boundingRect(0, 0, 25, 25, Qt::AlignCenter, text).width();
    const QRect box(0, 0, tw + 6, LABELHEIGHT);
    p.fillRect(box, TesView::DatatipBackgroundColor);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.drawText(QRect(3, 1, tw, 10), Qt::AlignCenter, text);
    p.end();
    m_label = canvas.copy(box);
}

void NodePixmap::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QPixmap& icon = m_active ? m_icon : m_crossed;
    if (!icon.isNull())
        painter->drawPixmap(0, 0, icon);
    if (m_showLabel && !m_label.isNull()) {
        const int h = int(rect().height());
        painter->drawPixmap(2, h / 2 - m_label.height() / 2, m_label);
    }
}
