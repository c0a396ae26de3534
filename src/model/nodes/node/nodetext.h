#pragma once

#include <QGraphicsSimpleTextItem>

class Node;

// A node's caption under its body.
class NodeText : public QGraphicsSimpleTextItem
{
public:
    NodeText(QGraphicsScene* canvas, Node* node);

    void move(const QPoint& corner);

private:
    Node* m_node;
};
