#pragma once

#include "core/itemtypes.h"
#include <QFont>
#include <QGraphicsRectItem>
#include <QPixmap>

class Node;

// A node's 25 x 25 icon, crossed out in red while the block is switched off, with an optional
// label carrying the block's execution-order number.
class NodePixmap : public QGraphicsRectItem
{
public:
    NodePixmap(QGraphicsScene* canvas, const QRect& rect, Node* node);

    enum { Type = ItemType::NODEPIXMAP };
    int type() const override { return Type; }

    void setRect(const QRect& rect);
    void move(const QPoint& corner);
    void setRedraw() { update(); }
    Node* getNode() const { return m_node; }

    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return m_icon; }
    const QPixmap& crossedPixmap() const { return m_crossed; }
    void setNodeActive(bool on);
    bool isNodeActive() const { return m_active; }
    void showIndex(bool on);
    // Where the number stands on the icon, in the item's coordinates.
    QRect indexLabelRect() const;
    bool isIndexShown() const { return m_showLabel; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void makeCrossed();
    static QFont labelFont();

    QRect m_rect;
    QPixmap m_icon;
    QPixmap m_crossed;
    Node* m_node;
    bool m_showLabel = false;
    bool m_active = true;
};
