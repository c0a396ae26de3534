#include "nodetext.h"

#include "core/tesview.h"
#include "nodes/node/node.h"

#include <QFont>
#include <QGraphicsScene>

NodeText::NodeText(QGraphicsScene* canvas, Node* node) : m_node(node)
{
    setZValue(0);
    // Font first: the item lays its text out again at every change of either.
    setFont(QFont(TesView::FONTFAMILY, 8));
    setText(node->getDescriptor().getMainName());
    hide();
    canvas->addItem(this);
}

void NodeText::move(const QPoint& corner)
{
    setPos(corner + m_node->getDescriptor().getTextRect().topLeft());
}
