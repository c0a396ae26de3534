#pragma once

#include <QGraphicsRectItem>

class Node;

// A node's body: a white (grey for image blocks) box with a black frame.
class NodeRect : public QGraphicsRectItem
{
public:
    NodeRect(QGraphicsScene* canvas, const QRect& rect, Node* node);

    void setRect(const QRect& rect);
    void move(const QPoint& corner);
    void setRedraw() { update(); }
    Node* getNode() const { return m_node; }

private:
    QRect m_rect;
    Node* m_node;
};
