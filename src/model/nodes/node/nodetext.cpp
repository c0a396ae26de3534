#include "nodetext.h"

#include "core/tesview.h"
#include "nodes/node/node.h"

#include <QFont>
#include <QGraphicsScene>

NodeText::NodeText(QGraphicsScene* canvas, Node* node) : m_node(node)
{
    setZValue(0);
    setText(node->getDescriptor().getMainName());
    setFont(QFont(TesView::FONTFAMILY, 8));
    hide();
    canvas->addItem(this);
}

void NodeText::move(const QPoint& corner)
{
    setPos(corner + m_node->getDescriptor().getTextRect().topLeft());
}
