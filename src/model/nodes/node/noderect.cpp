/*
 * Draws a node's body as a filled, framed box, placed at the node's corner plus the offset kept in
 * m_rect.
 */
#include "noderect.h"

#include "core/tesview.h"
#include "nodes/node/node.h"

#include <QBrush>
#include <QGraphicsScene>
#include <QPen>

NodeRect::NodeRect(QGraphicsScene* canvas, const QRect& rect, Node* node) : m_node(node)
{
    setZValue(TesView::NODERECTZ);
    const bool imageBlock = node->getDescriptor().isA(NodeType_t::IMAGENODE);
    setBrush(QBrush(imageBlock ? Qt::lightGray : Qt::white));
    setPen(QPen(Qt::black, 2, Qt::SolidLine));
    setRect(rect);
    hide();
    canvas->addItem(this);
}

void NodeRect::setRect(const QRect& rect)
{
    m_rect = rect;
    // A body 27 pixels wide gives an item rectangle 28 wide, with the 2-pixel pen centred on its
    // outline.
    QGraphicsRectItem::setRect(0, 0, rect.width() + 1, rect.height() + 1);
}

void NodeRect::move(const QPoint& corner)
{
    setPos(corner + m_rect.topLeft());
}
